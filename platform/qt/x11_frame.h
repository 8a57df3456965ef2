// What only the X window system tells about a window's frame: the frame a window manager will put
// round a window before it shows, and where a window's client area really stands. Elsewhere (the
// offscreen platform of the tests, or no X at all) nothing is known and callers keep Qt's view.
#pragma once

#include <QWindow>
#include <optional>

#include "platform/qt/frame_placement.h"

namespace moza {

// Asks the window manager, when it offers to tell (_NET_REQUEST_FRAME_EXTENTS), for the frame it
// will put round `window`, which must be made but not shown yet; waits for the answer no longer
// than `waitMs`.
std::optional<FrameMargins> AskFrameBeforeShowing(const QWindow& window, int waitMs);

// Where the client area of the shown `window` stands on the screen now, asked of the X server
// itself: Qt's reports can lag behind or come relative to the frame while the window manager
// frames the window.
std::optional<ScreenPoint> ClientPlaceNow(const QWindow& window);

// The frame round the shown `window` now, asked of the X server itself: the frame the window
// manager tells, or else the one its own window round the client area draws, its border too. No
// frame while the window manager has not taken the window in yet.
std::optional<FrameMargins> FrameNow(const QWindow& window);

// Whether `window` is on screen now, asked of the X server itself: under a window manager a window
// asked to show stays off screen until the window manager has taken it in and framed it.
std::optional<bool> ViewableNow(const QWindow& window);

}  // namespace moza
