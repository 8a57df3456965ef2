// Which of the desk's monitors a window is on. Plain C++: the host tells the monitors as the
// window system has them now, and this picks one by a window's frame.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/qt/frame_placement.h"

namespace moza {

// The monitors as they are now, one of them the primary.
struct Monitors {
  std::vector<ScreenArea> areas;
  std::size_t primary = 0;
};

// The monitor whose whole rectangle holds the most of `frame`; none when no monitor holds any of
// it. Of two that hold as much, the first.
std::optional<std::size_t> MonitorHoldingMost(const Monitors& monitors, const ScreenRect& frame);

// The monitor a window with its frame at `frame` is on: the one that holds the most of it; the
// primary when no monitor holds any of it or the frame is not known. `monitors` holds one at
// least.
std::size_t MonitorOfFrame(const Monitors& monitors, const std::optional<ScreenRect>& frame);

}  // namespace moza
