// What only the X window system tells about the frames round the game's windows: the frame a
// window manager will put round a window before it shows, where a window's client area really
// stands, and when a frame or the window manager itself changes. Elsewhere (the offscreen platform
// of the tests, or no X at all) nothing is known and callers keep Qt's view.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/qt/frame_placement.h"

struct xcb_connection_t;

namespace moza {

class X11Frames : public QAbstractNativeEventFilter {
 public:
  X11Frames();
  ~X11Frames() override;
  X11Frames(const X11Frames&) = delete;
  X11Frames& operator=(const X11Frames&) = delete;

  // Called when the X server tells that the frame round the window with this id has changed.
  std::function<void(WId)> frameChanged;
  // Called when another window manager has taken over the screen.
  std::function<void()> windowManagerChanged;

  // Asks the window manager, when it offers to tell (_NET_REQUEST_FRAME_EXTENTS), for the frame it
  // will put round `window`, which must be made but not shown yet, and waits for the answer: the
  // first time a little longer than answering window managers take, once it has answered long
  // enough for a busy machine. A window manager that leaves one such question unanswered is not
  // asked again: an answer that comes after the wait, but before the window manager frames the
  // window, still counts as an answer.
  std::optional<FrameMargins> askBeforeShowing(const QWindow& window);
  // Where the client area of the shown `window` stands on the screen now, asked of the X server
  // itself: Qt's reports can lag behind or come relative to the frame while the window manager
  // frames the window.
  std::optional<ScreenPoint> clientPlaceNow(const QWindow& window) const;
  // The frame round the shown `window` now, asked of the X server itself: the frame the window
  // manager tells, or else the one its own window round the client area draws, its border too. No
  // frame while the window manager has not taken the window in yet.
  std::optional<FrameMargins> frameNow(const QWindow& window) const;
  // Whether `window` is on screen now, asked of the X server itself: under a window manager a
  // window asked to show stays off screen until the window manager has taken it in and framed it.
  std::optional<bool> viewableNow(const QWindow& window) const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // Whether the window manager answers the question before showing.
  enum class Answers { kUnknown, kYes, kNo };

  // Opens the connection the answers are waited on, beside Qt's own; false when it can't.
  bool ownConnection();
  // Decides, from what came for the window last asked about, whether its answer came before the
  // window manager framed it.
  void settleLateAnswer();
  // Stops hearing from the window last asked about.
  void stopWatching();
  bool rootSupportsRequest();

  xcb_connection_t* qt_ = nullptr;   // Qt's connection; none when Qt does not run on X
  xcb_connection_t* own_ = nullptr;  // ours, to wait on without taking Qt's events
  std::uint32_t root_ = 0;
  // The atoms, looked up once.
  std::uint32_t request_ = 0;    // _NET_REQUEST_FRAME_EXTENTS
  std::uint32_t extents_ = 0;    // _NET_FRAME_EXTENTS
  std::uint32_t supported_ = 0;  // _NET_SUPPORTED
  std::uint32_t wmCheck_ = 0;    // _NET_SUPPORTING_WM_CHECK
  Answers answers_ = Answers::kUnknown;
  // The window last asked about while it is still to be settled whether its answer came.
  std::uint32_t watched_ = 0;
};

}  // namespace moza
