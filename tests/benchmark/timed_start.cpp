/*
 * Spawns a program with a fixed argv and environment, appends its output to start.log in its
 * folder, and times how long it takes until MapWatch reports its first mapped window. Earlier map
 * events are dropped just before the clock starts, so a window mapped before this spawn cannot end
 * the wait. After an optional settle and the caller's check, the program is killed and reaped. Its
 * peak resident memory comes from the rusage that this reap returns.
 */
#include "timed_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <thread>

namespace moza {

namespace {

// Builds the null-terminated char* array that posix_spawn expects; the pointers point into
// `texts`, which must outlive them and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Ends the program and returns its peak resident memory in MiB.
double EndAndMeasure(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  // Retries only when a signal interrupts the wait; any other error ends the loop and leaves usage
  // zeroed.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts KiB
}

}  // namespace

std::optional<StartFigures> TimeOneStart(MapWatch& watch, const StartOptions& options) {
  std::vector<std::string> argv{options.program};
  std::vector<std::string> environment = options.environment;
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);
  const std::string log = options.folder + "/start.log";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  // Descriptor 1 is opened in append mode, so successive starts add to one log, and descriptor 2
  // is then made a copy of it.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  watch.forgetEarlierEvents();
  const auto start = BenchClock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, options.program.c_str(), &actions, nullptr,
                                 argvPointers.data(), environmentPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;

  const auto mapped =
      watch.waitForMap(pid, start + std::chrono::milliseconds(options.timeoutMilliseconds));
  if (mapped) std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMilliseconds));
  // A missing map (timeout, or the program ended first) fails the run; an empty whileRunning
  // counts as success.
  const bool ran = mapped && (!options.whileRunning || options.whileRunning(pid, mapped->window));
  StartFigures figures;
  // Measured before the failure check, so the child is killed and reaped on every path after a
  // successful spawn.
  figures.peakMiB = EndAndMeasure(pid);
  if (!ran) return std::nullopt;
  figures.milliseconds = std::chrono::duration<double, std::milli>(mapped->when - start).count();
  return figures;
}

}  // namespace moza
