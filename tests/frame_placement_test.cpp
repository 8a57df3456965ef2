// Where a placed window belongs while the window manager frames it: frames that come late or
// change, moves the window manager reports out of turn or carries out by the client area's corner,
// the player's moves, a new window manager and a screen that changes, in the orders real window
// managers report them (the play window placed at (328, 290) without a frame on a 1280 x 1024
// screen: centred at (327, 280) in openbox's frame, at (321, 274) in fvwm's).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/frame_placement.h"
#include "platform/qt/monitors.h"

namespace moza {

std::ostream& operator<<(std::ostream& out, const ScreenPoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

namespace {

constexpr PixelSize kPlayClient{624, 444};
constexpr ScreenArea kDesk{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
// A smaller screen, as after a big monitor is unplugged: the play window in openbox's frame
// (626 x 465) is centred at (87, 68) on it; the program's own place there would be (88, 78).
constexpr ScreenArea kSmall{{0, 0, 800, 600}, {0, 0, 800, 600}};
constexpr ScreenPoint kCentredSmall{87, 68};
// A screen smaller than the play window, with a panel along its top.
constexpr ScreenArea kTiny{{0, 0, 600, 400}, {0, 30, 600, 370}};
// A second monitor right of kDesk, and the play window placed and centred on it.
constexpr ScreenArea kRightMonitor{{1280, 0, 1280, 1024}, {1280, 0, 1280, 1024}};
constexpr ScreenPoint kPlaceRight{1280 + 328, 290};
constexpr ScreenPoint kCentredRight{1280 + 327, 280};
constexpr FrameMargins kNoFrame{};
constexpr FrameMargins kOpenbox{1, 20, 1, 1};    // openbox's frame: 2 wider, 21 higher
constexpr FrameMargins kFvwm{7, 26, 7, 7};       // fvwm's: 14 wider, 33 higher
constexpr FrameMargins kTallFrame{2, 30, 2, 2};  // a frame the window manager changes to
constexpr ScreenPoint kPlace{328, 290};          // the play window as the program places it
constexpr ScreenPoint kCentred{327, 280};        // ... and centred in openbox's frame
constexpr ScreenPoint kCentredTall{326, 274};    // ... in the taller frame
constexpr ScreenPoint kCentredFvwm{321, 274};    // ... in fvwm's frame
// Where fvwm puts the frame when asked for kCentredFvwm: the client area's corner there.
constexpr ScreenPoint kFvwmShort{321 - 7, 274 - 26};
// What to ask of fvwm so that the frame goes to kCentredFvwm.
constexpr ScreenPoint kFvwmAsk{321 + 7, 274 + 26};
constexpr ScreenPoint kPlayerPlace{40, 50};
// twm's frame, its 2 px border counted, and where twm puts it: the inside of the border where
// asked.
constexpr FrameMargins kTwm{2, 29, 2, 2};
constexpr ScreenPoint kCentredTwm{326, 275};
// icewm's frame, and a screen lower than the play window in it: centred on it, the frame's top is
// at the screen's top. icewm keeps such a window with its client area's top there instead.
constexpr FrameMargins kIcewm{5, 24, 5, 5};
constexpr ScreenPoint kCentredIcewm{323, 276};
constexpr ScreenArea kLow{{0, 0, 640, 400}, {0, 0, 640, 400}};
constexpr ScreenPoint kTopOfLow{3, 0};
constexpr ScreenPoint kIcewmKeeps{3, -24};
// The frame allowed for when openbox's frame is known: 2 by 21, openbox's own.
constexpr int kAllowWidth = 2;
constexpr int kAllowHeight = 21;

// One thing that happens to the window, and what the placement asks for in answer.
struct Step {
  enum Kind { kPlace, kShowAgain, kFramed, kShown, kMoved, kChecked, kScreen, kWmPut, kNewWm } kind;
  ScreenPoint frame;  // placed at, hidden at, shown at, or reported at
  FrameMargins margins;
  // The place asked for; for kPlace, kShowAgain and kFramed the one returned.
  std::optional<ScreenPoint> asked;
  int allowWidth = 0;  // for kPlace, the frame allowed for
  int allowHeight = 0;
  ScreenArea screen = kDesk;  // for kPlace, kShowAgain and kScreen, the screen as it is now
};

Step Place(ScreenPoint to, ScreenPoint asked, const ScreenArea& screen = kDesk) {
  return {Step::kPlace, to, kNoFrame, asked, 0, 0, screen};
}
Step PlaceAllowingOpenbox(ScreenPoint to, ScreenPoint asked) {
  return {Step::kPlace, to, kNoFrame, asked, kAllowWidth, kAllowHeight};
}
// Shown again with no placement, having been hidden with its frame at `hiddenAt`.
Step ShowAgain(ScreenPoint hiddenAt, ScreenPoint asked, const ScreenArea& screen = kDesk) {
  return {Step::kShowAgain, hiddenAt, kNoFrame, asked, 0, 0, screen};
}
Step Framed(FrameMargins margins, ScreenPoint showAt) {
  return {Step::kFramed, {}, margins, showAt};
}
Step ScreenChanged(const ScreenArea& screen, std::optional<ScreenPoint> asked) {
  return {Step::kScreen, {}, kNoFrame, asked, 0, 0, screen};
}
// The window manager puts the frame at `at` of its own accord, as the screen changes.
Step PutByWindowManager(ScreenPoint at) {
  return {Step::kWmPut, at, kNoFrame, std::nullopt};
}
Step NewWindowManager() {
  return {Step::kNewWm, {}, kNoFrame, std::nullopt};
}
Step Shown(ScreenPoint at, FrameMargins margins) {
  return {Step::kShown, at, margins, std::nullopt};
}
Step Moved(ScreenPoint at, FrameMargins margins, std::optional<ScreenPoint> asked = std::nullopt) {
  return {Step::kMoved, at, margins, asked};
}
Step Checked(ScreenPoint at, FrameMargins margins,
             std::optional<ScreenPoint> asked = std::nullopt) {
  return {Step::kChecked, at, margins, asked};
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool claimed;        // afterwards
  ScreenPoint target;  // afterwards
};

// The play window's first opening under openbox, framed whenever openbox gets to it: placed
// without a frame, framed there, asked to its centred place and seen there.
std::vector<Step> FirstOpening() {
  return {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox, kCentred),
          Moved(kCentred, kOpenbox)};
}

// The same under fvwm, which frames the window where it first shows but puts the client area's
// corner where a move asks: the first move asked falls short by the frame's left and top, and the
// one asked then puts the frame where it belongs.
std::vector<Step> FirstOpeningUnderFvwm() {
  return {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kFvwm, kCentredFvwm),
          Moved(kFvwmShort, kFvwm, kFvwmAsk), Moved(kCentredFvwm, kFvwm)};
}

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

const Case kCases[] = {
    {"a frame that comes is centred on the place", FirstOpening(), true, kCentred},
    {"the player's move ends the claim and is never undone",
     Then(FirstOpening(), {Moved(kPlayerPlace, kOpenbox), Moved({300, 300}, kOpenbox),
                           Moved({300, 300}, kTallFrame)}),
     false, kCentredTall},
    {"the player's move counts before the window ever reached its place",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox, kCentred),
      Moved(kPlayerPlace, kOpenbox), Moved(kPlayerPlace, kTallFrame), Moved({0, 0}, kOpenbox)},
     false,
     kCentred},
    {"a window framed late keeps the player's place when it shows again",
     Then(FirstOpening(), {Moved({100, 100}, kOpenbox), Shown({100, 100}, kNoFrame),
                           Moved({100, 100}, kNoFrame), Moved({100, 100}, kOpenbox)}),
     false, kCentred},
    {"a frame that changes while the player has the window is followed: shown again exactly there",
     Then(FirstOpening(),
          {Moved(kPlayerPlace, kOpenbox), Moved({39, 50}, kTallFrame),
           ShowAgain({39, 50}, {39, 50}), Shown({39, 50}, kNoFrame), Moved({39, 50}, kTallFrame)}),
     true,
     {39, 50}},
    {"a frame that changes while the window is hidden keeps the player's corner where it was",
     Then(FirstOpening(), {Moved(kPlayerPlace, kOpenbox), ShowAgain(kPlayerPlace, kPlayerPlace),
                           Shown(kPlayerPlace, kNoFrame), Moved(kPlayerPlace, kTallFrame)}),
     true, kPlayerPlace},
    {"reopened, it goes where the frame seen before puts it and stays when framed there",
     Then(FirstOpening(),
          {Moved(kPlayerPlace, kOpenbox), Place(kPlace, kCentred), Shown(kCentred, kNoFrame),
           Moved(kCentred, kNoFrame), Moved(kCentred, kOpenbox)}),
     true, kCentred},
    {"a move asked for an older frame, carried out late, is not the player's",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox, kCentred),
      Moved(kPlace, kTallFrame, kCentredTall), Moved(kCentred, kTallFrame),
      Moved(kCentredTall, kTallFrame)},
     true,
     kCentredTall},
    {"a move carried out late after the window was in place is asked back",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved({500, 500}, kOpenbox, kCentred),
      Moved(kCentred, kOpenbox), Moved(kPlace, kOpenbox, kCentred), Moved(kCentred, kOpenbox)},
     true,
     kCentred},
    {"a frame changed after the window was in place is centred anew",
     Then(FirstOpening(), {Moved(kCentred, kTallFrame, kCentredTall)}), true, kCentredTall},
    {"shown again without a placement, a claimed window goes back where it belongs",
     Then(FirstOpening(), {Shown(kCentred, kNoFrame), Moved({200, 100}, kOpenbox, kCentred),
                           Moved(kCentred, kOpenbox), Moved(kPlayerPlace, kOpenbox)}),
     false, kCentred},
    {"without frames, the player's first move is the player's",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlayerPlace, kNoFrame)},
     false,
     kPlace},
    {"a frame known when the window shows is centred at the first report",
     {Place(kPlace, kPlace), Shown(kPlace, {2, 2, 2, 2}), Moved(kPlace, {2, 2, 2, 2}, {{326, 288}}),
      Moved({326, 288}, {2, 2, 2, 2}), Moved(kPlayerPlace, {2, 2, 2, 2})},
     false,
     {326, 288}},
    // With the frame allowed for just as openbox draws it, the place is where the frame goes.
    {"allowing openbox's own frame, a window framed elsewhere is asked back to the place",
     {PlaceAllowingOpenbox(kPlace, kPlace), Shown(kPlace, kNoFrame),
      Moved({0, 0}, kOpenbox, kPlace), Moved({0, 0}, kOpenbox), Moved(kPlace, kOpenbox)},
     true,
     kPlace},
    {"a request of an earlier placement does not stand for the next one",
     {PlaceAllowingOpenbox(kPlace, kPlace), PlaceAllowingOpenbox(kPlace, kPlace),
      Shown(kPlace, kNoFrame), Moved({0, 0}, kOpenbox, kPlace), Moved(kPlace, kOpenbox)},
     true,
     kPlace},
    {"a place asked for in an earlier placement is the player's when moved to in a later one",
     Then(FirstOpening(), {Place({100, 100}, {99, 90}), Shown({99, 90}, kNoFrame),
                           Moved({99, 90}, kOpenbox), Moved(kCentred, kOpenbox)}),
     false,
     {99, 90}},
    {"allowing openbox's frame, a frame as allowed for stays where it shows",
     {PlaceAllowingOpenbox(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox),
      Moved(kPlayerPlace, kOpenbox)},
     false,
     kPlace},
    {"a window manager that puts the client area where asked is asked for the frame's place",
     FirstOpeningUnderFvwm(), true, kCentredFvwm},
    {"reopened under it, the window shows with its frame where asked, as it first showed",
     Then(FirstOpeningUnderFvwm(),
          {Moved(kPlayerPlace, kFvwm), Place(kPlace, kCentredFvwm), Shown(kCentredFvwm, kFvwm),
           Moved(kCentredFvwm, kFvwm), Moved({60, 70}, kFvwm)}),
     false, kCentredFvwm},
    {"a drag's first small step from the place is the player's, near a place asked or not",
     Then(FirstOpeningUnderFvwm(), {Moved({326, 279}, kFvwm), Moved(kPlayerPlace, kFvwm)}), false,
     kCentredFvwm},
    {"the player's move under it is the player's",
     Then(FirstOpeningUnderFvwm(), {Moved(kPlayerPlace, kFvwm), Moved(kPlayerPlace, kOpenbox)}),
     false, kCentred},
    {"a window manager that puts the inside of the frame's border where asked is asked so",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kTwm, kCentredTwm),
      Moved({324, 273}, kTwm, {{328, 277}}), Moved(kCentredTwm, kTwm), Moved(kPlayerPlace, kTwm)},
     false,
     kCentredTwm},
    {"a frame told before the window shows puts it in place at once",
     {Place(kPlace, kPlace), Framed(kOpenbox, kCentred), Shown({328, 300}, kNoFrame),
      Moved(kCentred, kOpenbox), Moved(kPlayerPlace, kOpenbox)},
     false,
     kCentred},
    {"a frame told before, the window manager's own place at showing is asked back",
     {Place(kPlace, kPlace), Framed(kOpenbox, kCentred), Shown({328, 300}, kNoFrame),
      Moved({0, 0}, kOpenbox, kCentred), Moved(kCentred, kOpenbox)},
     true,
     kCentred},
    {"shown again where the player left it, a window manager's drift is asked back",
     Then(FirstOpening(), {Moved(kPlayerPlace, kOpenbox), ShowAgain(kPlayerPlace, kPlayerPlace),
                           Shown(kPlayerPlace, kNoFrame), Moved({42, 70}, kOpenbox, kPlayerPlace),
                           Moved(kPlayerPlace, kOpenbox)}),
     true, kPlayerPlace},
    {"a move asked for and not seen after a few looks is asked again",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox, kCentred),
      Checked(kPlace, kOpenbox), Checked(kPlace, kOpenbox), Checked(kPlace, kOpenbox, kCentred),
      Checked(kCentred, kOpenbox), Checked(kCentred, kOpenbox)},
     true,
     kCentred},
    {"a look that finds the window framed since does the frame's work",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Checked(kPlace, kNoFrame),
      Checked(kPlace, kOpenbox, kCentred), Moved(kCentred, kOpenbox)},
     true,
     kCentred},
    // The screen as it is now.
    {"never moved, shown again on a smaller screen, it is centred on that screen",
     Then(FirstOpening(), {ShowAgain(kCentred, kCentredSmall, kSmall),
                           Shown(kCentredSmall, kNoFrame), Moved(kCentredSmall, kOpenbox)}),
     true, kCentredSmall},
    {"a place the player chose, off a smaller screen, is pulled just inside it",
     Then(FirstOpening(), {Moved({900, 700}, kOpenbox), ShowAgain({900, 700}, {174, 135}, kSmall),
                           Shown({174, 135}, kNoFrame), Moved({174, 135}, kOpenbox)}),
     true,
     {174, 135}},
    {"a place the player chose that is still wholly on the smaller screen stays",
     Then(FirstOpening(), {Moved({150, 120}, kOpenbox), ShowAgain({150, 120}, {150, 120}, kSmall),
                           Shown({150, 120}, kNoFrame), Moved({150, 120}, kOpenbox)}),
     true,
     {150, 120}},
    {"a window larger than the screen shows its frame's top-left on the area for windows",
     {Place({-12, -22}, {0, 30}, kTiny), Shown({0, 30}, kNoFrame),
      Moved({5, 40}, kOpenbox, {{0, 30}}), Moved({0, 30}, kOpenbox)},
     true,
     {0, 30}},
    {"never moved, it follows the centre when the screen changes while it shows",
     Then(FirstOpening(), {ScreenChanged(kSmall, kCentredSmall), Moved(kCentredSmall, kOpenbox)}),
     true, kCentredSmall},
    {"moved by the player and still on the changed screen, it stays",
     Then(FirstOpening(), {Moved({150, 120}, kOpenbox), ScreenChanged(kSmall, std::nullopt)}),
     false, kCentredSmall},
    {"moved by the player and off the changed screen, it is pulled just inside",
     Then(FirstOpening(), {Moved({900, 700}, kOpenbox), ScreenChanged(kSmall, {{174, 135}}),
                           Moved({174, 135}, kOpenbox)}),
     true,
     {174, 135}},
    // On a desk of two monitors, kDesk and kRightMonitor: the host tells the monitor the window
    // is on.
    {"placed on the monitor right of the primary, it is centred there",
     {Place(kPlaceRight, kPlaceRight, kRightMonitor), Shown(kPlaceRight, kNoFrame),
      Moved(kPlaceRight, kOpenbox, kCentredRight), Moved(kCentredRight, kOpenbox)},
     true,
     kCentredRight},
    {"moved by the player wholly onto the other monitor, it shows again there",
     Then(FirstOpening(),
          {Moved({1800, 400}, kOpenbox), ShowAgain({1800, 400}, {1800, 400}, kRightMonitor),
           Shown({1800, 400}, kNoFrame), Moved({1800, 400}, kOpenbox)}),
     true,
     {1800, 400}},
    {"moved partly off the far side of the other monitor, it is pulled just inside that one",
     Then(FirstOpening(),
          {Moved({2300, 400}, kOpenbox), ShowAgain({2300, 400}, {2560 - 626, 400}, kRightMonitor)}),
     true,
     {2560 - 626, 400}},
    {"never moved, its monitor gone, it is centred on the one it comes back on",
     {Place(kPlaceRight, kPlaceRight, kRightMonitor), Shown(kPlaceRight, kNoFrame),
      Moved(kPlaceRight, kOpenbox, kCentredRight), Moved(kCentredRight, kOpenbox),
      ScreenChanged(kDesk, kCentred), Moved(kCentred, kOpenbox)},
     true,
     kCentred},
    // The window's own monitor, the primary, has not changed: the one the player put it on has
    // gone from under it.
    {"moved by the player onto a monitor that goes, it is pulled just inside the one left",
     Then(FirstOpening(), {Moved({1500, 400}, kOpenbox), ScreenChanged(kDesk, {{1280 - 626, 400}}),
                           Moved({1280 - 626, 400}, kOpenbox)}),
     true,
     {1280 - 626, 400}},
    // What the window manager does by rules of its own teaches nothing of its corners.
    {"a place the window manager keeps above the screen is no corner: the top is asked again",
     {Place(kPlace, kPlace), Framed(kIcewm, kCentredIcewm), Shown({328, 300}, kNoFrame),
      Moved(kCentredIcewm, kIcewm), ScreenChanged(kLow, kTopOfLow),
      Moved(kIcewmKeeps, kIcewm, kTopOfLow), Checked(kIcewmKeeps, kIcewm, kTopOfLow)},
     true,
     kTopOfLow},
    {"a frame larger than the screen that the window manager put as far on it as it goes stays "
     "there while the screen stays",
     {Place(kPlace, kPlace), Framed(kIcewm, kCentredIcewm), Shown({328, 300}, kNoFrame),
      Moved(kCentredIcewm, kIcewm), PutByWindowManager({0, 0}), ScreenChanged(kLow, std::nullopt),
      Moved({0, 0}, kIcewm), Checked({0, 0}, kIcewm), ScreenChanged(kDesk, kCentredIcewm),
      Moved(kCentredIcewm, kIcewm)},
     true,
     kCentredIcewm},
    {"one the window manager put elsewhere is asked to the top-left of the screen",
     {Place(kPlace, kPlace), Framed(kIcewm, kCentredIcewm), Shown({328, 300}, kNoFrame),
      Moved(kCentredIcewm, kIcewm), PutByWindowManager({0, 20}), ScreenChanged(kLow, kTopOfLow),
      Moved(kTopOfLow, kIcewm)},
     true,
     kTopOfLow},
    {"framed after it shows, otherwise than told, a pixel from its place: it stays there",
     {Place(kPlace, kPlace), Framed(kOpenbox, kCentred), Shown({328, 300}, kNoFrame),
      Moved({327, 282}, {1, 18, 1, 1}), Checked({327, 282}, {1, 18, 1, 1}),
      ShowAgain({327, 282}, {327, 281}), Shown({328, 299}, kNoFrame),
      Moved({327, 281}, {1, 18, 1, 1})},
     true,
     {327, 281}},
    {"two pixels from its place, it is asked there",
     {Place(kPlace, kPlace), Framed(kOpenbox, kCentred), Shown({328, 300}, kNoFrame),
      Moved({327, 284}, {1, 16, 1, 1}, {{327, 282}}), Moved({327, 282}, {1, 16, 1, 1})},
     true,
     {327, 282}},
    {"a corner learnt stands: a window manager's own shift later is asked back, not learnt",
     Then(FirstOpening(),
          {ScreenChanged(kSmall, kCentredSmall), Moved({86, 58}, kOpenbox, kCentredSmall),
           Moved(kCentredSmall, kOpenbox)}),
     true, kCentredSmall},
    {"the screen changed, the window manager's own move before the one asked is not the player's",
     Then(FirstOpening(), {ScreenChanged(kSmall, kCentredSmall), Moved({400, 200}, kOpenbox),
                           Moved(kCentredSmall, kOpenbox)}),
     true, kCentredSmall},
    {"once there, a move is the player's again",
     Then(FirstOpening(), {ScreenChanged(kSmall, kCentredSmall), Moved(kCentredSmall, kOpenbox),
                           Moved({400, 200}, kOpenbox)}),
     false, kCentredSmall},
    // A new window manager.
    {"a new window manager's corner is its own, not the one learnt under the last",
     Then(FirstOpeningUnderFvwm(),
          {NewWindowManager(), Moved({0, 0}, kOpenbox, kCentred), Moved(kCentred, kOpenbox)}),
     true, kCentred},
    {"a new window manager's first frame round the window is its doing, whatever its size",
     Then(FirstOpening(), {NewWindowManager(), Moved({0, 0}, kOpenbox, kCentred),
                           Moved(kCentred, kOpenbox), Moved(kPlayerPlace, kOpenbox)}),
     false, kCentred},
    {"a place the player chose under the last window manager, framed anew, shows again there",
     Then(FirstOpeningUnderFvwm(),
          {Moved(kPlayerPlace, kFvwm), NewWindowManager(), Moved({46, 56}, kOpenbox),
           ShowAgain({46, 56}, {46, 56}), Shown({46, 56}, kNoFrame), Moved({46, 56}, kOpenbox)}),
     true,
     {46, 56}},
};

// Takes the window through `steps`, checking every place asked for.
void TakeThrough(FramedPlacement& placement, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << " at " << step.frame);
    switch (step.kind) {
      case Step::kPlace:
        EXPECT_EQ(placement.place(step.frame, kPlayClient,
                                  PixelSize{step.allowWidth, step.allowHeight}, step.screen),
                  *step.asked);
        break;
      case Step::kShowAgain:
        EXPECT_EQ(placement.showAgain(step.frame, step.screen), *step.asked);
        break;
      case Step::kFramed:
        EXPECT_EQ(placement.frameToldBeforeShowing(step.margins), *step.asked);
        break;
      case Step::kScreen:
        EXPECT_EQ(placement.screenChanged(step.screen), step.asked);
        break;
      case Step::kWmPut:
        placement.putByWindowManager(step.frame);
        break;
      case Step::kNewWm:
        placement.windowManagerChanged();
        break;
      case Step::kShown:
        placement.shown(step.frame, step.margins);
        break;
      case Step::kMoved:
        EXPECT_EQ(placement.moved(step.frame, step.margins), step.asked);
        break;
      case Step::kChecked:
        EXPECT_EQ(placement.checked(step.frame, step.margins), step.asked);
        break;
    }
  }
}

TEST(FramedPlacementTest, KeepsThePlaceThroughFramesAndMovesUntilThePlayerMovesTheWindow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FramedPlacement placement;
    TakeThrough(placement, c.steps);
    EXPECT_EQ(placement.claimed(), c.claimed);
    EXPECT_EQ(placement.target(), c.target);
  }
}

// A second window, placed where the first was, once the first has shown under the same window
// manager: it shows where it belongs and stays, however that window manager frames and moves.
struct SharedCase {
  const char* name;
  std::vector<Step> first;   // the first window of the run, from its placement
  std::vector<Step> second;  // the second one, from its placement
  ScreenPoint target;        // the second one's, afterwards
};

const SharedCase kSharedCases[] = {
    {"a window manager that frames after the window shows",
     FirstOpening(),
     {Place(kPlace, kCentred), Shown(kCentred, kNoFrame), Moved(kCentred, kNoFrame),
      Moved(kCentred, kOpenbox)},
     kCentred},
    {"one that puts the client area where a move asks",
     FirstOpeningUnderFvwm(),
     {Place(kPlace, kCentredFvwm), Shown(kCentredFvwm, kNoFrame), Moved(kCentredFvwm, kFvwm),
      ScreenChanged(kSmall, {{81 + 7, 62 + 26}}), Moved({81, 62}, kFvwm)},
     {81, 62}},
    {"one that puts the inside of the frame's border where a move asks",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kTwm, kCentredTwm),
      Moved({324, 273}, kTwm, {{328, 277}}), Moved(kCentredTwm, kTwm)},
     {Place(kPlace, kCentredTwm), Shown(kCentredTwm, kNoFrame), Moved(kCentredTwm, kTwm)},
     kCentredTwm},
    {"a new window manager, learnt by the first window, is learnt for the second",
     Then(FirstOpeningUnderFvwm(),
          {NewWindowManager(), Moved({0, 0}, kOpenbox, kCentred), Moved(kCentred, kOpenbox)}),
     {Place(kPlace, kCentred), Shown(kCentred, kNoFrame), Moved(kCentred, kOpenbox),
      ScreenChanged(kSmall, kCentredSmall), Moved(kCentredSmall, kOpenbox)},
     kCentredSmall},
};

TEST(FramedPlacementTest, WhatOneWindowLearnsOfTheWindowManagerServesEveryWindow) {
  for (const SharedCase& c : kSharedCases) {
    SCOPED_TRACE(c.name);
    WindowManagerHabits habits;
    FramedPlacement first(habits);
    FramedPlacement second(habits);
    TakeThrough(first, c.first);
    TakeThrough(second, c.second);
    EXPECT_TRUE(second.claimed());
    EXPECT_EQ(second.target(), c.target);
  }
}

TEST(FramedPlacementTest, CentresTheRealFrameOnTheOneAllowedFor) {
  struct FrameCase {
    FrameMargins frame;
    ScreenPoint target;
  };
  // The program allowed 2 by 21 for the frame round its place at (328, 290).
  const FrameCase cases[] = {
      {kOpenbox, kPlace},           // just as allowed for
      {{3, 25, 3, 3}, {326, 287}},  // 4 wider and 7 higher: half of it each way
      {{0, 0, 0, 0}, {329, 300}},   // none at all
      {{1, 20, 3, 1}, {327, 290}},  // wider on the right only
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.left << "," << c.frame.top << "," << c.frame.right
                                    << "," << c.frame.bottom);
    FramedPlacement placement;
    // No frame seen yet: the place itself.
    EXPECT_EQ(placement.place(kPlace, kPlayClient, {2, 21}, kDesk), kPlace);
    placement.shown(kPlace, kNoFrame);
    placement.moved(kPlace, c.frame);
    EXPECT_EQ(placement.target(), c.target);
  }
}

TEST(FramedPlacementTest, AWindowManagerThatKeepsTheWindowElsewhereWinsInTheEnd) {
  struct Refusal {
    const char* name;
    // The window manager's answer at the i-th report or look.
    std::optional<ScreenPoint> (*answer)(FramedPlacement&, int i);
  };
  const Refusal refusals[] = {
      {"framing it anew each time, taller, somewhere of its own",
       [](FramedPlacement& p, int i) {
         return p.moved({10 + i, 10}, {1, 21 + i, 1, 1});
       }},
      {"leaving it where it framed it, however often asked",
       [](FramedPlacement& p, int) {
         return p.checked({0, 0}, kOpenbox);
       }},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    FramedPlacement placement;
    placement.place(kPlace, kPlayClient, {}, kDesk);
    placement.shown(kPlace, kNoFrame);
    placement.moved({0, 0}, kOpenbox);  // framed, away from where it belongs: asked once
    int asks = 1;
    for (int i = 0; i < 10 * FramedPlacement::kMaxAsks; ++i) {
      if (refusal.answer(placement, i)) ++asks;
    }
    EXPECT_LE(asks, FramedPlacement::kMaxAsks);
    // Never taken for the player's: a later frame still moves it.
    EXPECT_TRUE(placement.claimed());
    // A new placement asks again.
    placement.place(kPlace, kPlayClient, {}, kDesk);
    placement.shown({0, 0}, kNoFrame);
    EXPECT_NE(placement.moved({500, 10}, kOpenbox), std::nullopt);
  }
}

TEST(MonitorsTest, AWindowIsOnTheMonitorThatHoldsTheMostOfItsFrame) {
  // kDesk the primary, kRightMonitor right of it, a 1024-wide one below kDesk's left half.
  const Monitors desk{{kDesk, kRightMonitor, {{0, 1024, 1024, 768}, {0, 1024, 1024, 768}}}, 0};
  struct FrameCase {
    const char* name;
    std::optional<ScreenRect> frame;
    std::optional<std::size_t> holdingMost;
    std::size_t on;
  };
  const FrameCase cases[] = {
      {"wholly on the right one", ScreenRect{1800, 400, 626, 465}, 1, 1},
      {"across the line, more of it on the right", ScreenRect{1000, 400, 626, 465}, 1, 1},
      {"across the line, more of it on the left", ScreenRect{1000, 400, 500, 465}, 0, 0},
      {"half and half: the first", ScreenRect{1180, 400, 200, 465}, 0, 0},
      {"more of it on the one below", ScreenRect{100, 900, 626, 465}, 2, 2},
      {"on the three, most on the right one", ScreenRect{1000, 1000, 626, 100}, 1, 1},
      {"on none, off the desk's right", ScreenRect{2600, 400, 626, 465}, std::nullopt, 0},
      {"on none, in the corner no monitor fills", ScreenRect{1100, 1100, 100, 100}, std::nullopt,
       0},
      {"touching the right one's edge only", ScreenRect{2560, 0, 100, 100}, std::nullopt, 0},
      {"not known, before it shows", std::nullopt, std::nullopt, 0},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.frame) {
      EXPECT_EQ(MonitorHoldingMost(desk, *c.frame), c.holdingMost);
    }
    EXPECT_EQ(MonitorOfFrame(desk, c.frame), c.on);
    // The primary elsewhere: a frame on no monitor is on it.
    const Monitors primaryRight{desk.areas, 1};
    EXPECT_EQ(MonitorOfFrame(primaryRight, c.frame), c.holdingMost.value_or(1));
  }
}

}  // namespace
}  // namespace moza
