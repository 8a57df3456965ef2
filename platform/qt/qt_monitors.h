// The desk's monitors as Qt has them now: QScreen for each.
#pragma once

#include <QScreen>
#include <optional>

#include "platform/qt/frame_placement.h"

namespace moza {

// The whole of `monitor` and its area for windows.
ScreenArea AreaOf(const QScreen& monitor);

// The monitor a window with its frame at `frame` is on: the one that holds the most of it, else
// the primary; nullptr when Qt knows no screen at all.
QScreen* ScreenOfFrame(const std::optional<ScreenRect>& frame);

}  // namespace moza
