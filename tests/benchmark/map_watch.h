// An X client that watches the root window of a display and tells when a process maps a top-level
// window, also inside a window manager's frame. It waits on the connection's socket, so watching
// adds no polling of its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace moza {

using BenchClock = std::chrono::steady_clock;

class MapWatch {
 public:
  // Connects to `display` (":N"), retrying until `deadline` while a server is still starting.
  MapWatch(const std::string& display, BenchClock::time_point deadline);
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  bool connected() const { return connection_ != nullptr; }

  // Drops every event that came before, such as the unmapping of an ended program's window.
  void forgetEarlierEvents();
  struct Mapped {
    BenchClock::time_point when;
    unsigned window = 0;
  };
  // The next top-level window of process `pid` mapped, and when; nothing when the process ends
  // first or `deadline` passes.
  std::optional<Mapped> waitForMap(pid_t pid, BenchClock::time_point deadline);

 private:
  // The process that owns `window`, from the window's _NET_WM_PID property; 0 when unknown.
  pid_t ownerOf(unsigned window);

  xcb_connection_t* connection_ = nullptr;
  unsigned pidAtom_ = 0;
};

}  // namespace moza
