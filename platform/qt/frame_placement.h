// Where a window that the program placed belongs while the window manager frames it, however late
// its frame comes and in whatever order its moves come. Plain C++: the widget feeds in what the
// window system reports and carries out the moves that this asks for.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace moza {

// A point of the screen, in pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What the window manager's frame adds on each side of the client area, in pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// From a placement by the program until the player moves the window, the program claims it: the
// frame, whatever its size, stays centred on the place the program worked out, and every frame
// the window manager puts round the window or changes moves the window back there. A move by
// the player ends the claim and is never undone: the window is only placed again by the next
// placement of the program.
//
// The window manager frames the window and carries out the moves asked for when it gets to it,
// each in turn, so a move reported while the window is still on its way may be one of the
// program's own asked for earlier. Only once the window has been seen where it belongs, in the
// frame it has now, is a move that no request explains and that comes without a new frame the
// player's.
class FramedPlacement {
 public:
  // The program places the window: `place` is the top-left of the outer rectangle it worked out,
  // allowing `assumedWidth` by `assumedHeight` pixels for the frame. Returns where the frame's
  // top-left goes, by the frame last seen round the window.
  ScreenPoint place(ScreenPoint place, int assumedWidth, int assumedHeight);
  // The window shows, its frame at `frame` with `margins` as the window system knows them before
  // the window manager has framed the window.
  void shown(ScreenPoint frame, FrameMargins margins);
  // The window system reports the shown window's frame at `frame`, with `margins`. Returns where
  // the frame has to go when the program claims the window and it is not there yet.
  std::optional<ScreenPoint> moved(ScreenPoint frame, FrameMargins margins);

  bool claimed() const { return claimed_; }
  // Where the frame's top-left belongs, by the frame last seen.
  ScreenPoint target() const;

  // How many moves the program asks for after one placement: enough for every frame and move a
  // window manager makes while it opens the window, but one that will have the window elsewhere
  // wins in the end.
  static constexpr int kMaxAsks = 8;
  // How many asked-for places are kept until the window manager is seen to carry them out.
  static constexpr std::size_t kMaxPending = 8;

 private:
  // Asks for the target unless the frame stands there; the window is placed once it does.
  std::optional<ScreenPoint> askUnlessThere(ScreenPoint frame);
  void remember(ScreenPoint asked);
  // True when `frame` is a place asked for and not yet seen, which is then done. Those asked
  // before it stay: the window system may report a move late, after a later one.
  bool carriesOut(ScreenPoint frame);
  bool stillAsked(ScreenPoint frame) const;

  ScreenPoint place_;
  int assumedWidth_ = 0;
  int assumedHeight_ = 0;
  bool claimed_ = false;
  bool placed_ = false;                  // seen where it belongs in the frame it has now
  int asks_ = 0;                         // moves asked for since the placement
  std::optional<FrameMargins> margins_;  // the frame last seen
  // The places asked for that the window manager has not yet been seen to carry out, oldest first.
  std::vector<ScreenPoint> pending_;
};

}  // namespace moza
