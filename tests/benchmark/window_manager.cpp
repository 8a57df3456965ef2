/*
 * Launches a window manager found through PATH with the current environment, except that DISPLAY
 * is replaced, and discards its output. It then polls the X server until the manager advertises
 * itself. Managing opens a fresh connection on each poll and checks that _NET_SUPPORTING_WM_CHECK
 * on the first screen's root holds one window id. The destructor asks the manager to quit with
 * SIGTERM, allows it about a second, then kills and reaps it.
 */
#include "window_manager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace moza {

namespace {

// Whether a window manager has told itself on the root window of `display`.
bool Managing(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool managing = false;
  if (xcb_connection_has_error(c) == 0) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (atom != nullptr) {
      xcb_get_property_reply_t* reply = xcb_get_property_reply(
          c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      // The request asks for one 32-bit item, so exactly 4 bytes means one window id was set; an
      // absent property yields no reply value of that length.
      managing = reply != nullptr && xcb_get_property_value_length(reply) == 4;
      std::free(reply);
    }
    std::free(atom);
  }
  xcb_disconnect(c);
  return managing;
}

}  // namespace

WindowManager::WindowManager(const std::string& program, const std::string& display) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Any inherited DISPLAY is dropped, so the only one passed is the given display.
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) environment.emplace_back(*entry);
  }
  environment.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (std::string& text : environment)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    pid_ = 0;
    return;
  }
  // Up to 100 polls 50 ms apart, about five seconds; running_ stays false if the manager never
  // advertises itself, but the process is still reaped by the destructor.
  for (int i = 0; i < 100 && !running_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running_ = Managing(display);
  }
  // A window mapped while the window manager still sets itself up may never be managed.
  if (running_) std::this_thread::sleep_for(std::chrono::seconds(1));
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  // Some window managers (fluxbox) take their time over SIGTERM, or ignore it.
  kill(pid_, SIGTERM);
  int status = 0;
  // Twenty non-blocking checks 50 ms apart give the manager about one second to exit before
  // SIGKILL.
  for (int i = 0; i < 20; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace moza
