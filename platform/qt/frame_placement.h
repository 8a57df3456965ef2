// Where a window that the program placed belongs while the window manager frames it, however late
// its frame comes, in whatever order its moves come, and whichever corner the window manager puts
// where it was asked. Plain C++: the widget feeds in what the window system reports and carries
// out the moves that this asks for.
#pragma once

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
// frame, whatever its size, stays centred on the place the program worked out. Every time the
// window system reports the frame of a claimed window, the frame's real place is checked against
// the one it belongs at, and the move is asked for again when they differ, a few times at most:
// a window manager that keeps the window elsewhere wins in the end.
//
// A window manager carries out an asked-for place by putting a corner there: the frame's top-left
// (openbox), the client area's (fvwm, for a shown window), or one in between, such as the inside
// of the frame's own border (twm). Which one is learnt, once for a window that shows and once for
// a move of a shown window, from the move on its way, and from then on the place asked for is the
// one that puts the frame where it belongs.
//
// Until the window manager has framed the shown window, every report is its doing. After that, a
// move that is no place the program asked for in this placement, and that comes without a new
// frame, is the player's: it ends the claim and is never undone. The window is only placed again
// by the next placement of the program.
class FramedPlacement {
 public:
  // The program places the window: `place` is the top-left of the outer rectangle it worked out,
  // allowing `assumedWidth` by `assumedHeight` pixels for the frame. Returns the place to ask for,
  // by the frame last seen round the window.
  ScreenPoint place(ScreenPoint place, int assumedWidth, int assumedHeight);
  // The program places the window with its frame's top-left exactly at `frame`, in the frame last
  // seen: a window shown again where it was. Returns the place to ask for.
  ScreenPoint keep(ScreenPoint frame);
  // The window manager has told, before the window shows, the frame it will put round it.
  // Returns the frame place that the window has to show at.
  ScreenPoint framed(FrameMargins margins);
  // The window shows, its frame at `frame` with `margins` as the window system knows them now:
  // until it shows framed, what comes is the window manager's doing.
  void shown(ScreenPoint frame, FrameMargins margins);
  // The window system reports the shown window's frame at `frame`, with `margins`. Returns the
  // place to ask for when the program claims the window and its frame is not where it belongs.
  std::optional<ScreenPoint> moved(ScreenPoint frame, FrameMargins margins);
  // The same, from a look at the window some time later rather than from a report: a move asked
  // for and still not seen after a few looks is taken as refused, and may be asked again.
  std::optional<ScreenPoint> checked(ScreenPoint frame, FrameMargins margins);

  bool claimed() const { return claimed_; }
  // Where the frame's top-left belongs, by the frame last seen.
  ScreenPoint target() const;
  // The frame last seen round the window, if any.
  std::optional<FrameMargins> margins() const { return margins_; }
  // How far from the frame's top-left the window manager puts the corner that it moves to a place
  // asked for, as learnt: for a window that shows, and for a move of a shown window.
  ScreenPoint showOffset() const { return showOffset_; }
  ScreenPoint moveOffset() const { return moveOffset_; }

  // How many moves the program asks for after one placement: enough for every frame and move a
  // window manager makes while it opens the window, but one that will have the window elsewhere
  // wins in the end.
  static constexpr int kMaxAsks = 8;
  // How many looks a move asked for is waited for before it counts as refused.
  static constexpr int kLooksPerAsk = 3;

 private:
  // A place asked for: for the window to show at, or for a move of the shown window.
  struct Asked {
    ScreenPoint at;
    bool whileShown = false;
  };

  // The place that puts the frame at the target, by the corner the window manager puts there.
  ScreenPoint askPlace(ScreenPoint offset) const;
  // Asks for the target unless a move there is still on its way or the asks are spent.
  std::optional<ScreenPoint> ask();
  // True when `frame` shows a place asked for in this placement carried out: the move on its way
  // or, for `answer`, the place the window showed at, by any corner from the frame's to the client
  // area's, which is learnt; any other by the corner learnt.
  bool carriedOut(ScreenPoint frame, bool answer);
  // Learns the corner from `asked` carried out with the frame at `frame`; false if no corner of
  // the frame is there.
  bool learnt(const Asked& asked, ScreenPoint frame);
  bool framedKnown() const { return margins_ && *margins_ != FrameMargins{}; }

  ScreenPoint place_;
  int assumedWidth_ = 0;
  int assumedHeight_ = 0;
  bool claimed_ = false;
  bool framedSinceShown_ = false;  // the window manager has framed the window since it showed
  ScreenPoint showOffset_;         // the window manager's corners, learnt for all placements
  ScreenPoint moveOffset_;
  int asks_ = 0;                          // moves asked for since the placement
  int looks_ = 0;                         // looks since the last move asked for
  std::optional<FrameMargins> margins_;   // the frame last seen
  std::optional<ScreenPoint> lastFrame_;  // the frame's place last reported
  // The places asked for in this placement, the first one the window showed at; the last one
  // asked while it is still on its way.
  std::vector<Asked> asked_;
  std::optional<ScreenPoint> onItsWay_;
};

}  // namespace moza
