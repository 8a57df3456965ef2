/*
 * Picks the monitor a frame is on by overlap: each monitor's shared area with the frame is
 * measured, the largest wins, and the primary stands in when none overlaps or no frame is known.
 */
#include "platform/qt/monitors.h"

#include <algorithm>

namespace moza {

namespace {

// How many pixels of `a` lie on `b`.
long long SharedArea(const ScreenRect& a, const ScreenRect& b) {
  const int width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const int height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  if (width <= 0 || height <= 0) return 0;
  return static_cast<long long>(width) * height;
}

}  // namespace

std::optional<std::size_t> MonitorHoldingMost(const Monitors& monitors, const ScreenRect& frame) {
  std::optional<std::size_t> most;
  long long mostArea = 0;
  for (std::size_t i = 0; i < monitors.areas.size(); ++i) {
    const long long area = SharedArea(frame, monitors.areas[i].whole);
    // Strictly greater: a tie keeps the earlier monitor, and no overlap leaves none.
    if (area > mostArea) {
      most = i;
      mostArea = area;
    }
  }
  return most;
}

std::size_t MonitorOfFrame(const Monitors& monitors, const std::optional<ScreenRect>& frame) {
  if (frame) {
    if (const std::optional<std::size_t> most = MonitorHoldingMost(monitors, *frame)) return *most;
  }
  return monitors.primary;
}

}  // namespace moza
