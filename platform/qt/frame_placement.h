// Where a window that the program placed belongs while the window manager frames it, however late
// its frame comes, in whatever order its moves come, and whichever corner the window manager puts
// where it was asked; and how it stays on the screen as it is now. Plain C++: the widget feeds in
// what the window system reports and carries out the moves that this asks for.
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

// A width and height in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle of the screen, in pixels. An empty one is not known.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool known() const { return width > 0 && height > 0; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The screen as it is now, the one monitor of the desk that a window belongs on: the whole of
// it, which the program centres its windows on, with its top-left on the desk, and the part of it
// that windows may take, less panels and docks. Either may be unknown; then it limits nothing.
struct ScreenArea {
  ScreenRect whole;
  ScreenRect available;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// What the window manager's frame adds on each side of the client area, in pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// What the program has learnt of the window manager in this run, shared by every window it
// places: which corner of the frame it puts where a window was asked to show, and where a shown
// window was asked to move; and the frame it put round the last window it framed, which stands for
// the frame of a window it has not framed yet. A new window manager is learnt anew.
struct WindowManagerHabits {
  std::optional<ScreenPoint> showCorner;
  std::optional<ScreenPoint> moveCorner;
  std::optional<FrameMargins> frame;
  void forget() { *this = WindowManagerHabits{}; }
};

// Three things in one place: centre once, follow the frame, respect the player.
//
// From a placement by the program until the player moves the window, the program claims it: the
// frame, whatever its size, stays centred on the place the program worked out, and that place
// follows the centre of the screen when the screen changes. Every time the window system reports
// the frame of a claimed window, the frame's real place is checked against the one it belongs at,
// and the move is asked for again when they differ, a few times at most: a window manager that
// keeps the window elsewhere wins in the end.
//
// A window manager carries out an asked-for place by putting a corner there: the frame's top-left
// (openbox), the client area's (fvwm, for a shown window), or one in between, such as the inside
// of the frame's own border (twm). Which one is learnt, once for a window that shows and once for
// a move of a shown window, from the move on its way, and from then on the place asked for is the
// one that puts the frame where it belongs: for every window that shares the habits, so that only
// the first window the window manager frames may move after it shows. Only a place the screen
// allows teaches a corner, and only the first: a window manager that keeps a frame off the screen,
// or moves it by rules of its own, refuses the place asked for, and that is no habit of placement.
// A new window manager is learnt anew.
//
// Until the window manager has framed the shown window, every report is its doing. After that, a
// move that is no place the program asked for in this placement, and that comes without a new
// frame, is the player's: it ends the claim and is never undone. The frame is followed all the
// same, so that the window shows again exactly where the player left it.
//
// Wherever a window shows, its frame lies wholly on the screen's available area where it fits;
// one larger than that area shows its frame's top-left corner, so its title bar, on the area. One
// that the window manager keeps so as the screen changes stays where it put it, until the screen
// changes again or the program places the window anew.
class FramedPlacement {
 public:
  // A window on its own: what it learns of the window manager, it keeps to itself.
  FramedPlacement() = default;
  // A window that learns the window manager with the others that share `habits`, which outlive it.
  explicit FramedPlacement(WindowManagerHabits& habits) : habits_(&habits) {}
  FramedPlacement(const FramedPlacement&) = delete;
  FramedPlacement& operator=(const FramedPlacement&) = delete;

  // The program places the window: `place` is the top-left of the outer rectangle it worked out
  // on `screen`, for a client area of `client` with `allowed` for the frame. Returns the place to
  // ask for, by the frame last seen.
  ScreenPoint place(ScreenPoint place, PixelSize client, PixelSize allowed,
                    const ScreenArea& screen);
  // The window shows again without a placement by the program: a window the program claims goes
  // where it belongs on `screen`, the screen as it is now; one the player moved goes back to
  // `hiddenAt`, where its frame's top-left was when it was hidden. Returns the place to ask for.
  ScreenPoint showAgain(ScreenPoint hiddenAt, const ScreenArea& screen);
  // The screen has changed while the window shows, or, for one the player moved, the monitor it
  // is on. Returns the place to ask for when the window has to move: a claimed window to where it
  // now belongs, one the player moved only when its frame no longer lies wholly on the available
  // area, just inside.
  std::optional<ScreenPoint> screenChanged(const ScreenArea& screen);
  // The window manager has put the shown window's frame at `frame` of its own accord, as it may
  // while the screen changes: where it stands now, neither a place asked for nor the player's.
  void putByWindowManager(ScreenPoint frame) { lastFrame_ = frame; }
  // Another window manager has taken over: the corners learnt are forgotten, and its first frame
  // round a shown window is its doing.
  void windowManagerChanged();
  // The window manager has told, before the window shows, the frame it will put round it. Returns
  // the place the window shows its frame's top-left at, which counts as asked for.
  ScreenPoint frameToldBeforeShowing(FrameMargins margins);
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
  // The monitor the window was last placed or kept on.
  const ScreenArea& screen() const { return screen_; }
  // Where the frame's top-left belongs, by the frame last seen and the screen as last told.
  ScreenPoint target() const;
  // The frame last seen round the window, if any.
  std::optional<FrameMargins> margins() const { return margins_; }
  // Where the frame was last seen, and its size; nothing before the window first shows.
  std::optional<ScreenRect> frame() const;
  // How far from the frame's top-left the window manager puts the corner that it moves to a place
  // asked for, as learnt: for a window that shows, and for a move of a shown window.
  ScreenPoint showOffset() const { return habits_->showCorner.value_or(ScreenPoint{}); }
  ScreenPoint moveOffset() const { return habits_->moveCorner.value_or(ScreenPoint{}); }

  // How many moves the program asks for after one placement: enough for every frame and move a
  // window manager makes while it opens the window, but one that will have the window elsewhere
  // wins in the end.
  static constexpr int kMaxAsks = 8;
  // How far from where it belongs, each way, a window just framed otherwise than it showed by is
  // left there: a pixel off centre is not worth a move the player sees.
  static constexpr int kNotWorthAMove = 1;
  // How many looks a move asked for is waited for before it counts as refused.
  static constexpr int kLooksPerAsk = 3;

 private:
  // A place asked for: for the window to show at, or for a move of the shown window.
  struct Asked {
    ScreenPoint at;
    bool whileShown = false;
    // Shown with the frame told beforehand: the frame's own top-left was asked for.
    bool frameKnown = false;
  };
  // An ask found carried out, and by which corner of the frame.
  struct Arrival {
    Asked asked;
    ScreenPoint corner;
    bool learns = false;    // it tells the window manager's corner
    bool onItsWay = false;  // it is the move still on its way
  };
  // Where the place of the claim came from: the program's placement, allowing `allowed` for the
  // frame, worked out on the whole screen `on` (unknown when empty); or the player's, where the
  // frame's top-left stays whatever the frame.
  struct Claim {
    ScreenPoint place;
    PixelSize allowed;
    ScreenRect on;
    bool players = false;
  };

  // Claims the window anew and returns the place to ask for it to show at.
  ScreenPoint claim(const Claim& claim);
  // The outer size of the window in the frame last seen, or in the frame allowed for.
  PixelSize outerSize() const;
  // The place that puts the frame at the target, by the corner the window manager puts there.
  ScreenPoint askPlace(ScreenPoint offset) const;
  // Asks for the target unless a move there is still on its way or the asks are spent.
  std::optional<ScreenPoint> ask();
  // The ask of this placement that `frame` shows carried out, if any: the move on its way or, for
  // `answer`, the place the window showed at, by any corner from the frame's to the client area's;
  // any other by the corner learnt for it.
  std::optional<Arrival> arrivalAt(ScreenPoint frame, bool answer) const;
  // The corner of the frame at `frame` that `asked` put at its place, if one of the frame's.
  std::optional<ScreenPoint> cornerOf(const Asked& asked, ScreenPoint frame) const;
  // Takes in an arrival of the frame at `frame`: learns its corner, and the move on its way is no
  // longer on its way.
  void takeIn(const Arrival& arrival, ScreenPoint frame);
  // Takes in the frame reported round the window, claimed or not.
  void follow(ScreenPoint frame, FrameMargins margins);
  bool framedKnown() const { return margins_ && *margins_ != FrameMargins{}; }

  Claim claim_;
  PixelSize client_;
  ScreenArea screen_;
  bool claimed_ = false;
  bool framedSinceShown_ = false;  // the window manager has framed the window since it showed
  // The screen has changed and the window is not yet where it belongs on the new one: a window
  // manager moves its windows onto a screen that shrinks in its own time, before or after the
  // move the program asks, and such a move is not the player's.
  bool settlingOnNewScreen_ = false;
  WindowManagerHabits ownHabits_;
  WindowManagerHabits* habits_ = &ownHabits_;  // the window manager's, learnt for all placements
  int asks_ = 0;                               // moves asked for since the placement
  int looks_ = 0;                              // looks since the last move asked for
  std::optional<FrameMargins> margins_;        // the frame last seen
  std::optional<ScreenPoint> lastFrame_;       // the frame's place last reported
  // The places asked for in this placement, the first one the window showed at; the last one
  // asked while it is still on its way.
  std::vector<Asked> asked_;
  std::optional<ScreenPoint> onItsWay_;
  // Where the window stays instead of the target while the screen and the frame stay as they are
  // and the program does not place it anew: where the window manager put a window larger than the
  // screen as it changed, as far on it as it goes, or framed it just after it showed, a pixel from
  // where it belongs.
  std::optional<ScreenPoint> heldAt_;
};

}  // namespace moza
