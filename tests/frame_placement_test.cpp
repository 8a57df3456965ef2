// Where a placed window belongs while the window manager frames it: frames that come late or
// change, moves the window manager reports out of turn, and the player's moves, in the orders a
// real window manager reports them (the play window under openbox: placed at (328, 290) without
// a frame, centred at (327, 280) in openbox's frame).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/frame_placement.h"

namespace moza {

std::ostream& operator<<(std::ostream& out, const ScreenPoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

namespace {

constexpr FrameMargins kNoFrame{};
constexpr FrameMargins kOpenbox{1, 20, 1, 1};    // openbox's frame: 2 wider, 21 higher
constexpr FrameMargins kTallFrame{2, 30, 2, 2};  // a frame the window manager changes to
constexpr ScreenPoint kPlace{328, 290};          // the play window as the program places it
constexpr ScreenPoint kCentred{327, 280};        // ... and centred in openbox's frame
constexpr ScreenPoint kCentredTall{326, 274};    // ... and in the taller frame
constexpr ScreenPoint kPlayerPlace{40, 50};

// One thing that happens to the window, and what the placement asks for in answer.
struct Step {
  enum Kind { kPlace, kShown, kMoved } kind;
  ScreenPoint frame;  // placed at, shown at, or reported at
  FrameMargins margins;
  std::optional<ScreenPoint> asked;  // the frame place asked for; for kPlace, the one returned
};

Step Place(ScreenPoint to, ScreenPoint asked) {
  return {Step::kPlace, to, kNoFrame, asked};
}
Step Shown(ScreenPoint at, FrameMargins margins) {
  return {Step::kShown, at, margins, std::nullopt};
}
Step Moved(ScreenPoint at, FrameMargins margins, std::optional<ScreenPoint> asked = std::nullopt) {
  return {Step::kMoved, at, margins, asked};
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

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

const Case kCases[] = {
    {"a frame that comes is centred on the place", FirstOpening(), true, kCentred},
    {"the player's move ends the claim and is never undone",
     Then(FirstOpening(), {Moved(kPlayerPlace, kOpenbox), Moved({300, 300}, kOpenbox),
                           Moved({300, 300}, kTallFrame)}),
     false, kCentred},
    {"a window framed late keeps the player's place when it shows again",
     Then(FirstOpening(), {Moved({100, 100}, kOpenbox), Shown({100, 100}, kNoFrame),
                           Moved({100, 100}, kNoFrame), Moved({100, 100}, kOpenbox)}),
     false, kCentred},
    {"reopened, it goes where the frame seen before puts it and stays when framed there",
     Then(FirstOpening(),
          {Moved(kPlayerPlace, kOpenbox), Place(kPlace, kCentred), Shown(kCentred, kNoFrame),
           Moved(kCentred, kNoFrame), Moved(kCentred, kOpenbox)}),
     true, kCentred},
    {"moves that pass while the asked move is on its way are nobody's",
     {Place(kPlace, kPlace), Shown(kPlace, kNoFrame), Moved(kPlace, kOpenbox, kCentred),
      Moved(kPlayerPlace, kOpenbox), Moved({0, 0}, kOpenbox), Moved(kCentred, kOpenbox)},
     true,
     kCentred},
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
};

TEST(FramedPlacementTest, KeepsThePlaceThroughFramesAndMovesUntilThePlayerMovesTheWindow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FramedPlacement placement;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i << " at " << step.frame);
      switch (step.kind) {
        case Step::kPlace:
          EXPECT_EQ(placement.place(step.frame, 0, 0), *step.asked);
          break;
        case Step::kShown:
          placement.shown(step.frame, step.margins);
          break;
        case Step::kMoved:
          EXPECT_EQ(placement.moved(step.frame, step.margins), step.asked);
          break;
      }
    }
    EXPECT_EQ(placement.claimed(), c.claimed);
    EXPECT_EQ(placement.target(), c.target);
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
    EXPECT_EQ(placement.place(kPlace, 2, 21), kPlace);  // no frame seen yet: the place itself
    placement.shown(kPlace, kNoFrame);
    placement.moved(kPlace, c.frame);
    EXPECT_EQ(placement.target(), c.target);
  }
}

TEST(FramedPlacementTest, AWindowManagerThatKeepsReframingTheWindowWinsInTheEnd) {
  FramedPlacement placement;
  placement.place(kPlace, 0, 0);
  placement.shown(kPlace, kNoFrame);
  int asks = 0;
  for (int i = 0; i < 4 * FramedPlacement::kMaxAsks; ++i) {
    // Each time the window manager frames the window anew, taller, somewhere of its own.
    if (placement.moved({10 + i, 10}, {1, 20 + i, 1, 1})) ++asks;
  }
  EXPECT_EQ(asks, FramedPlacement::kMaxAsks);
  EXPECT_TRUE(placement.claimed());
  // A new placement asks again.
  placement.place(kPlace, 0, 0);
  EXPECT_EQ(placement.moved({500, 10}, kOpenbox), std::optional<ScreenPoint>(kCentred));
}

}  // namespace
}  // namespace moza
