/*
 * Starts Xvfb with one 1280x1024 24-bit screen and no TCP listening, and learns its display number
 * through the -displayfd pipe on descriptor 3. The same message also shows that the server takes
 * connections. name_ is set only when a number arrived, so running() depends on that read, not on
 * the spawn succeeding.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace moza {

XvfbServer::XvfbServer(int display) {
  // Xvfb writes its display number to this pipe once it takes connections.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  std::vector<std::string> args{"Xvfb"};
  if (display >= 0) args.push_back(":" + std::to_string(display));
  for (const char* arg : {"-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-displayfd", "3"})
    args.emplace_back(arg);
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed so that a read sees end of file if Xvfb exits without
  // writing.
  close(ready[1]);
  if (failed != 0) {
    pid_ = 0;
    close(ready[0]);
    return;
  }

  std::string number;
  pollfd pipeEnd{ready[0], POLLIN, 0};
  char c = 0;
  // Reads one byte at a time up to the newline, giving up after a 10 s wait with no data or at end
  // of file; "99\n" on the pipe makes name_ ":99".
  while (poll(&pipeEnd, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(ready[0]);
  if (!number.empty()) name_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace moza
