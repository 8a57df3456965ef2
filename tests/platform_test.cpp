// Our platform layer: raster copies, input routing, close requests, the random sequence and the
// single-copy lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/system_services.h"
#include "platform/window.h"
#include "test_folder.h"

namespace moza {
namespace {

TEST(BitBltTest, RasterOperationsCombineBitByBit) {
  struct Case {
    RasterOp op;
    Pixel source;
    Pixel destination;
    Pixel expected;
  };
  const Case cases[] = {
      {RasterOp::kCopy, 0x123456, 0xABCDEF, 0x123456},
      {RasterOp::kErase, 0xFFFFFF, 0x00FF00, 0xFF00FF},  // S AND NOT D
      {RasterOp::kErase, 0x000000, 0x123456, 0x000000},
      {RasterOp::kInvert, 0xFFFFFF, 0x00FF00, 0xFF00FF},  // S XOR D
      {RasterOp::kInvert, 0x0F0F0F, 0x0F0F0F, 0x000000},
  };
  for (const Case& c : cases) {
    Surface src(1, 1, c.source);
    Surface dst(1, 1, c.destination);
    BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.op);
    EXPECT_EQ(dst.pixel(0, 0), c.expected) << static_cast<int>(c.op);
  }
}

TEST(BitBltTest, MaskedDrawingKeepsTheBackgroundOutsideTheShapeAndIsIdempotent) {
  // A 2 x 1 sprite: its left pixel is shape (red), its right pixel white; the mask is black on
  // the shape and white elsewhere.
  Surface picture(2, 1, kWhite);
  picture.setPixel(0, 0, 0xFF0000);
  Surface mask(2, 1, kWhite);
  mask.setPixel(0, 0, kBlack);
  Surface once(2, 1, 0x3366CC);
  for (int i = 0; i < 2; ++i) {
    BitBlt(once, 0, 0, 2, 1, mask, 0, 0, RasterOp::kErase);
    BitBlt(once, 0, 0, 2, 1, picture, 0, 0, RasterOp::kInvert);
    EXPECT_EQ(once.pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(once.pixel(1, 0), 0x3366CCu);
  }
}

TEST(BitBltTest, ClipsToSourceAndDestination) {
  Surface src(4, 4, kBlack);
  src.setPixel(0, 0, 0x111111);
  src.setPixel(3, 3, 0x333333);
  Surface dst(3, 3, kWhite);
  // Partly off the destination's top-left: only src (1,1)..(3,3) lands, at (0,0).
  BitBlt(dst, -1, -1, 4, 4, src, 0, 0, RasterOp::kCopy);
  EXPECT_EQ(dst.pixel(2, 2), 0x333333u);
  EXPECT_EQ(dst.pixel(0, 0), kBlack);
  // A source rectangle partly outside its sheet copies only what exists.
  Surface dst2(3, 3, kWhite);
  BitBlt(dst2, 0, 0, 3, 3, src, 2, 2, RasterOp::kCopy);
  EXPECT_EQ(dst2.pixel(1, 1), 0x333333u);
  EXPECT_EQ(dst2.pixel(2, 2), kWhite);
  EXPECT_EQ(dst2.pixel(2, 0), kWhite);
  // Entirely outside: nothing changes.
  Surface dst3(3, 3, kWhite);
  BitBlt(dst3, 5, 5, 2, 2, src, 0, 0, RasterOp::kCopy);
  BitBlt(dst3, 0, 0, 2, 2, src, 9, 9, RasterOp::kCopy);
  EXPECT_EQ(dst3, Surface(3, 3, kWhite));
}

TEST(SurfaceTest, ResizeKeepsWhatBothSizesShare) {
  Surface s(2, 2, 0x010101);
  s.resize(3, 1, 0x808080);
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 1);
  EXPECT_EQ(s.pixel(1, 0), 0x010101u);
  EXPECT_EQ(s.pixel(2, 0), 0x808080u);
}

// A window with a background and two overlapping controls that record their events.
struct InputBench {
  InputBench() {
    window.setVisible(true);
    window.controls = {&back, &lower, &upper};
    back.image = Surface(100, 100);
    lower.setLeft(10);
    lower.setTop(10);
    lower.image = Surface(40, 40);
    upper.setLeft(30);
    upper.setTop(30);
    upper.image = Surface(40, 40);
    for (Control* c : window.controls)
      Record(*c);
  }
  void Record(Control& c) {
    const std::string n = c.name();
    c.events.mouseDown = [this, n](const MouseArgs& a) {
      log.push_back(n + ".down" + std::to_string(a.button) + "@" +
                    std::to_string(static_cast<int>(a.x)) + "," +
                    std::to_string(static_cast<int>(a.y)));
    };
    c.events.mouseUp = [this, n](const MouseArgs& a) {
      log.push_back(n + ".up" + std::to_string(a.button));
    };
    c.events.mouseMove = [this, n](const MouseArgs& a) {
      log.push_back(n + ".move" + std::to_string(a.button) + "@" +
                    std::to_string(static_cast<int>(a.x)) + "," +
                    std::to_string(static_cast<int>(a.y)));
    };
    c.events.click = [this, n] { log.push_back(n + ".click"); };
  }
  Window window{"w", "w", BorderStyle::kFixedSingle};
  Control back{window, "back"};
  Control lower{window, "lower"};
  Control upper{window, "upper"};
  std::vector<std::string> log;
};

TEST(InputTest, PressGoesToTheTopmostVisibleControlWithItsOwnCoordinates) {
  InputBench b;
  InputPress(b.window, kLeftButton, 35, 35);
  InputRelease(b.window, kLeftButton, 35, 35);
  EXPECT_EQ(b.log, (std::vector<std::string>{"upper.down1@5,5", "upper.up1", "upper.click"}));

  b.log.clear();
  b.upper.setVisible(false);
  InputPress(b.window, kLeftButton, 35, 35);
  InputRelease(b.window, kLeftButton, 35, 35);
  EXPECT_EQ(b.log, (std::vector<std::string>{"lower.down1@25,25", "lower.up1", "lower.click"}));
}

TEST(InputTest, DisabledControlSwallowsEveryEvent) {
  InputBench b;
  b.upper.setEnabled(false);
  InputPress(b.window, kLeftButton, 35, 35);
  InputMove(b.window, kLeftButton, 36, 36);
  InputRelease(b.window, kLeftButton, 35, 35);
  EXPECT_TRUE(b.log.empty());
  // A disabled window takes nothing either.
  b.upper.setEnabled(true);
  b.window.setEnabled(false);
  InputPress(b.window, kLeftButton, 35, 35);
  InputRelease(b.window, kLeftButton, 35, 35);
  EXPECT_TRUE(b.log.empty());
}

TEST(InputTest, PressedControlHoldsTheMouseUntilRelease) {
  InputBench b;
  InputPress(b.window, kRightButton, 15, 15);  // lower
  InputMove(b.window, kRightButton, 95, 5);    // over back, outside lower
  InputMove(b.window, kRightButton, -5, 120);  // outside the window
  InputRelease(b.window, kRightButton, 95, 5);
  EXPECT_EQ(b.log, (std::vector<std::string>{"lower.down2@5,5", "lower.move2@85,-5",
                                             "lower.move2@-15,110", "lower.up2"}));
  // Without a button held, moves go to whatever is under the pointer.
  b.log.clear();
  InputMove(b.window, 0, 90, 90);
  EXPECT_EQ(b.log, (std::vector<std::string>{"back.move0@90,90"}));
}

TEST(InputTest, ClickNeedsTheLeftButtonReleasedOverThePressedControl) {
  InputBench b;
  InputPress(b.window, kLeftButton, 15, 15);
  InputRelease(b.window, kLeftButton, 90, 90);  // released elsewhere
  InputPress(b.window, kRightButton, 15, 15);
  InputRelease(b.window, kRightButton, 15, 15);  // right button
  for (const std::string& entry : b.log)
    EXPECT_EQ(entry.find("click"), std::string::npos);
}

TEST(InputTest, ClickIsNotSentWhenMouseUpDisabledTheControl) {
  InputBench b;
  b.lower.events.mouseUp = [&b](const MouseArgs&) { b.lower.setEnabled(false); };
  InputPress(b.window, kLeftButton, 15, 15);
  InputRelease(b.window, kLeftButton, 15, 15);
  EXPECT_EQ(b.log, (std::vector<std::string>{"lower.down1@5,5"}));
}

TEST(InputTest, DoubleClickGoesToItsHandlerOrCountsAsAPress) {
  InputBench b;
  b.back.events.dblClick = [&b] { b.log.push_back("back.dbl"); };
  // The first press of a double click arrives as usual, the second as DblClick, without Click.
  InputPress(b.window, kLeftButton, 90, 90);
  InputRelease(b.window, kLeftButton, 90, 90);
  InputDoubleClick(b.window, kLeftButton, 90, 90);
  InputRelease(b.window, kLeftButton, 90, 90);
  EXPECT_EQ(b.log, (std::vector<std::string>{"back.down1@90,90", "back.up1", "back.click",
                                             "back.dbl", "back.up1"}));
  // A control without a DblClick handler takes the second press as a press of its own.
  b.log.clear();
  InputDoubleClick(b.window, kLeftButton, 15, 15);
  InputRelease(b.window, kLeftButton, 15, 15);
  EXPECT_EQ(b.log, (std::vector<std::string>{"lower.down1@5,5", "lower.up1", "lower.click"}));
}

TEST(InputTest, CancelledCaptureLetsTheNextPressFindItsOwnControl) {
  InputBench b;
  InputPress(b.window, kRightButton, 15, 15);  // lower holds the mouse ...
  CancelMouseCapture(b.window);                // ... until a modal box takes it away
  InputPress(b.window, kLeftButton, 35, 35);
  InputRelease(b.window, kLeftButton, 35, 35);
  EXPECT_EQ(b.log, (std::vector<std::string>{"lower.down2@5,5", "upper.down1@5,5", "upper.up1",
                                             "upper.click"}));
}

TEST(InputTest, CloseRequestCanBeRefusedOrUnloadsTheWindow) {
  Window window("w", "w", BorderStyle::kFixedDialog);
  window.setVisible(true);
  bool refuse = true;
  int unloads = 0;
  window.onQueryUnload = [&refuse] { return refuse; };
  window.onUnload = [&unloads] { ++unloads; };
  EXPECT_FALSE(RequestClose(window));
  EXPECT_TRUE(window.visible());
  EXPECT_EQ(unloads, 0);
  refuse = false;
  EXPECT_TRUE(RequestClose(window));
  EXPECT_FALSE(window.visible());
  EXPECT_FALSE(window.loaded);
  EXPECT_EQ(unloads, 1);
}

TEST(RandomSequenceTest, SameFixedSequenceEveryRunWithValuesInTheUnitInterval) {
  RandomSequence a;
  RandomSequence b;
  std::vector<float> seen;
  for (int i = 0; i < 5000; ++i) {
    const float r = a.next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(r, b.next());
    seen.push_back(r);
  }
  // The draws spread over the interval: each tenth of it is hit.
  int tenths[10] = {};
  for (float r : seen)
    ++tenths[static_cast<int>(r * 10)];
  for (int count : tenths)
    EXPECT_GT(count, 300);
  // The first value follows from the fixed start 327680.
  const std::uint32_t x1 = (327680u * 1140671485u + 12820163u) & 0xFFFFFFu;
  EXPECT_EQ(RandomSequence().next(), static_cast<float>(x1) / 16777216.0f);
}

// Runs `copy` in a child process as a copy of the game would run: as another user than the one
// who made the folder, when the tests run as root, so that the folder's permissions count.
pid_t StartCopy(const std::function<int()>& copy) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(copy());
  }
  return child;
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program file in each test folder.
constexpr char kProgram[] = "Mozarimu";
// The user the copies run as, when the tests run as root.
constexpr uid_t kCopyUser = 65534;

// 0 when the copy may run, 1 when it is refused.
int TryToStart(const std::string& folder) {
  return ExitStatusOf(
      StartCopy([&] { return TakeSingleCopyLock(folder, folder + kProgram) ? 0 : 1; }));
}

// Gives the folder to the user the copies run as, so that its owner's permission bits count.
void GiveToCopyUser(const TestFolder& folder) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.path().c_str(), kCopyUser, kCopyUser), 0);
  }
}

TEST(SingleCopyLockTest, ASecondCopyIsRefusedInEveryFolderAndACrashedCopyLeavesNoLock) {
  struct Case {
    const char* name;
    std::function<void(const TestFolder&)> prepare;
  };
  const Case cases[] = {
      {"a plain folder", [](const TestFolder&) {}},
      {"a lock file left by an earlier version, which no copy may open",
       [](const TestFolder& folder) {
         folder.write(".Mozarimu.lock", "");
         chmod((folder.path() + ".Mozarimu.lock").c_str(), 0400);
       }},
      {"a read-only program folder",
       [](const TestFolder& folder) { chmod(folder.path().c_str(), 0555); }},
      {"a folder that may be written and entered but not listed: only the program file locks",
       [](const TestFolder& folder) {
         GiveToCopyUser(folder);
         chmod(folder.path().c_str(), 0333);
       }},
      {"a program file that may not be read: only the folder locks",
       [](const TestFolder& folder) { chmod((folder.path() + kProgram).c_str(), 0111); }},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    chmod(folder.path().c_str(), 0755);
    folder.write(kProgram, "#!/bin/true\n");
    chmod((folder.path() + kProgram).c_str(), 0755);
    c.prepare(folder);
    const std::string path = folder.path();

    // The first copy takes the lock and runs until it is killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = StartCopy([&] {
      const char taken = TakeSingleCopyLock(path, path + kProgram) ? 'y' : 'n';
      if (write(ready[1], &taken, 1) != 1) return 2;
      pause();
      return 0;
    });
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1) << c.name;
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(taken, 'y') << c.name;

    EXPECT_EQ(TryToStart(path), 1) << c.name << ": a second copy must be refused";
    kill(first, SIGKILL);
    ExitStatusOf(first);
    EXPECT_EQ(TryToStart(path), 0) << c.name << ": a crashed copy must not block the next start";
  }
}

TEST(SingleCopyLockTest, CopiesThatCanOpenDifferentThingsStillMeet) {
  // The player, who may list the folder, runs first and holds both locks; a copy of another
  // user who may only read the program file must still be refused.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a copy as another user";
  TestFolder folder;
  folder.write(kProgram, "#!/bin/true\n");
  chmod((folder.path() + kProgram).c_str(), 0755);
  chmod(folder.path().c_str(), 0711);  // the copy user may enter, not list
  ASSERT_TRUE(TakeSingleCopyLock(folder.path(), folder.path() + kProgram));
  EXPECT_EQ(TryToStart(folder.path()), 1);
}

TEST(SingleCopyLockTest, EachFolderIsAGameOfItsOwn) {
  TestFolder one;
  TestFolder other;
  for (const TestFolder* folder : {&one, &other})
    folder->write(kProgram, "");
  ASSERT_TRUE(TakeSingleCopyLock(one.path(), one.path() + kProgram));
  EXPECT_FALSE(TakeSingleCopyLock(one.path(), one.path() + kProgram));  // the copy that runs
  EXPECT_TRUE(TakeSingleCopyLock(other.path(), other.path() + kProgram));
}

}  // namespace
}  // namespace moza
