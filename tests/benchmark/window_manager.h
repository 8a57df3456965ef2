// A window manager run on the benchmark's private X server, so that the programs are timed as
// they start under it.
#pragma once

#include <sys/types.h>

#include <string>

namespace moza {

class WindowManager {
 public:
  // Starts `program` (openbox, fluxbox, fvwm, ...) on `display` and waits until it manages windows:
  // it has told itself on the root window, and a second has passed for it to settle.
  WindowManager(const std::string& program, const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool running() const { return running_; }

 private:
  pid_t pid_ = 0;
  bool running_ = false;
};

}  // namespace moza
