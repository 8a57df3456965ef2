// Start-up and the title window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game_fixture.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "surface_compare.h"
#include "title/medals.h"
#include "title/startup.h"

namespace moza {
namespace {

// The fixture's folder holds 50 uncleared stages, giving lastStageRow 49 and playStage 1. The
// window is centred using the kFixedSingle allowance at 15 units per pixel. Left is (1024 - 324 -
// 8) * 15 / 2 = 5190 and top is (768 - 276 - 31) * 15 / 2 = 3457.5.
TEST(StartupTest, FreshStartShowsTheCentredTitleWindow) {
  GameFixture f;
  Game& game = f.start();
  const Window& w = game.frmOpen.window;
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(w.caption(), "モザリム Ver.2.01 - Present by Sorairo.Q");
  EXPECT_EQ(w.scaleWidth(), 324);
  EXPECT_EQ(w.scaleHeight(), 276);
  EXPECT_FLOAT_EQ(w.left(), (1024 - 324 - 8) * 15.f / 2);
  EXPECT_FLOAT_EQ(w.top(), (768 - 276 - 31) * 15.f / 2);
  EXPECT_EQ(game.model.appPath, f.folder.path());
  EXPECT_EQ(game.model.lastStageRow, 49);
  EXPECT_EQ(game.model.playStage, 1);

  struct Placed {
    Control* control;
    Place place;
    bool visible;
  };
  FrmOpen& o = game.frmOpen;
  // Each place is left, top, width and height in client pixels; the four medals start hidden.
  const Placed placed[] = {
      {&o.pctOpen, {0, 0, 324, 276}, true},     {&o.pctCStart, {120, 120, 84, 36}, true},
      {&o.pctCOption, {24, 168, 84, 36}, true}, {&o.pctCMake, {120, 168, 84, 36}, true},
      {&o.pctCHelp, {216, 168, 84, 36}, true},  {&o.pctCEnd, {120, 216, 84, 36}, true},
      {&o.pctBigS0, {41, 108, 50, 50}, false},  {&o.pctBigS1, {233, 108, 50, 50}, false},
      {&o.pctBigS2, {41, 214, 50, 50}, false},  {&o.pctBigS3, {233, 214, 50, 50}, false},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(p.control->left(), p.place.left) << p.control->name();
    EXPECT_EQ(p.control->top(), p.place.top) << p.control->name();
    EXPECT_EQ(p.control->width(), p.place.width) << p.control->name();
    EXPECT_EQ(p.control->height(), p.place.height) << p.control->name();
    EXPECT_EQ(p.control->visible(), p.visible) << p.control->name();
  }
  // Each up face is an 84x36 cut from column 0 of pctBot: End at 216, Start at 252, Option at 288,
  // Make at 324 and Help at 360.
  const Surface& bot = o.pctBot.get();
  EXPECT_EQ(o.pctCStart.image, Crop(bot, 0, 252, 84, 36));
  EXPECT_EQ(o.pctCOption.image, Crop(bot, 0, 288, 84, 36));
  EXPECT_EQ(o.pctCMake.image, Crop(bot, 0, 324, 84, 36));
  EXPECT_EQ(o.pctCHelp.image, Crop(bot, 0, 360, 84, 36));
  EXPECT_EQ(o.pctCEnd.image, Crop(bot, 0, 216, 84, 36));
}

// The second-copy check comes before any data file is looked for, so a missing table adds no
// second box and the title window stays hidden.
TEST(StartupTest, SecondCopyShowsOnlyItsMessageAndEnds) {
  GameFixture f;
  f.folder.remove(kStageTableFile);  // even with a file missing
  f.host.otherCopyRuns = true;
  f.build();
  EXPECT_THROW(Main(*f.game), ProgramEnded);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kExclamation);
  EXPECT_EQ(f.host.messages[0].title, "モザリム - ちゅうい");
  EXPECT_EQ(f.host.messages[0].text, "『 モザリム 』 は二重起動できないよ。");
  EXPECT_FALSE(f.game->frmOpen.window.visible());
}

// The files are checked in the order Moza_FD.dat, Moza_PD.dat, Moza_AD.dat, and only the first
// missing one is named.
TEST(StartupTest, FirstMissingRequiredFileIsNamedAndEndsTheProgram) {
  struct Case {
    std::vector<const char*> missing;
    const char* named;
  };
  const Case cases[] = {
      {{kStageTableFile, kBuiltinPicturesFile, kBoardsFile}, "Moza_FD.dat"},
      {{kBuiltinPicturesFile}, "Moza_PD.dat"},
      {{kBuiltinPicturesFile, kBoardsFile}, "Moza_PD.dat"},
      {{kBoardsFile}, "Moza_AD.dat"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    for (const char* name : c.missing)
      f.folder.remove(name);
    const std::string before = f.folder.listing();
    f.build();
    EXPECT_THROW(Main(*f.game), ProgramEnded) << c.named;
    ASSERT_EQ(f.host.messages.size(), 1u) << c.named;
    EXPECT_EQ(f.host.messages[0].style, MessageStyle::kCritical);
    EXPECT_EQ(f.host.messages[0].title, "モザリム - エラー");
    EXPECT_EQ(f.host.messages[0].text, std::string("ファイル ［ ") + c.named +
                                           " ］ がありません。\r\r実行不可 ・ 終了します。");
    EXPECT_EQ(f.folder.listing(), before) << "nothing is created in place of a missing file";
    EXPECT_FALSE(f.game->frmOpen.window.visible());
  }
}

// A folder given without its slash gets exactly one appended, matching the fixture's path.
TEST(StartupTest, ProgramFolderGetsOneSlashAtItsEnd) {
  GameFixture f;
  std::string bare = f.folder.path();
  bare.pop_back();
  f.host.folder = bare;
  Game& game = f.start();
  EXPECT_EQ(game.model.appPath, f.folder.path());
  EXPECT_TRUE(f.host.messages.empty());
}

// The cleared rows go through a full load. Clearing rows 23 and 49 shows medals 0 and 1, yet row
// 99 alone does not show medal 2. Without row 23 no medal shows, and a cleared value of 2 earns
// nothing, although that value counts as cleared for playStage.
TEST(MedalsTest, EachMedalNeedsItsStageAndTheMedalBeforeIt) {
  struct Case {
    const char* name;
    std::vector<int> clearedRows;
    int clearedValue;
    std::array<bool, 4> shown;
  };
  std::vector<int> all;
  for (int i = 0; i < 100; ++i)
    all.push_back(i);
  std::vector<int> allBut24;
  for (int i = 0; i < 100; ++i) {
    if (i != 23) allBut24.push_back(i);
  }
  const Case cases[] = {
      {"24, 50 and 100 cleared", {23, 49, 99}, 1, {true, true, false, false}},
      {"all but stage 24", allBut24, 1, {false, false, false, false}},
      {"cleared value 2", {23}, 2, {false, false, false, false}},
      {"all cleared", all, 1, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    GameFixture f;
    std::string table;
    // The 100-row table is built by hand so the cleared value can be something other than 1.
    for (int i = 0; i < 100; ++i) {
      const bool cleared =
          std::find(c.clearedRows.begin(), c.clearedRows.end(), i) != c.clearedRows.end();
      table +=
          std::to_string(i + 1) + "," + (cleared ? std::to_string(c.clearedValue) : "0") + "\r\n";
    }
    f.folder.write(kStageTableFile, table);
    Game& game = f.start();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(game.frmOpen.pctBigS(i).visible(), c.shown[i]) << c.name << " medal " << i;
    }
  }
}

// A 20-row table ends before row 23, so no medal is earned. A medal shown by hand stays visible
// after ShowEarnedMedals.
TEST(MedalsTest, ShortTableEarnsNothingAndShowingNeverHides) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(20, 20));
  Game& game = f.start();
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(game.frmOpen.pctBigS(i).visible());
  game.frmOpen.pctBigS(2).setVisible(true);
  ShowEarnedMedals(game);
  EXPECT_TRUE(game.frmOpen.pctBigS(2).visible());
}

// For every mouse button, a press at (130, 130) swaps Start to the face at column 84 of pctBot
// while Option keeps its face. Releasing at (300, 10), off the button, restores the up face
// without a click.
TEST(TitleWindowTest, ButtonShowsPressedFaceWhileHeldForAnyMouseButton) {
  GameFixture f;
  Game& game = f.start();
  Window& w = game.frmOpen.window;
  const Surface& bot = game.frmOpen.pctBot.get();
  for (std::int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
    f.host.press(w, button, 130, 130);  // on Start
    EXPECT_EQ(game.frmOpen.pctCStart.image, Crop(bot, 84, 252, 84, 36)) << button;
    EXPECT_EQ(game.frmOpen.pctCOption.image, Crop(bot, 0, 288, 84, 36));
    f.host.release(w, button, 300, 10);  // released off the button: no click
    EXPECT_EQ(game.frmOpen.pctCStart.image, Crop(bot, 0, 252, 84, 36)) << button;
  }
}

// A release over End puts the up face back before the program ends, and the folder's listing and
// table bytes stay the same.
TEST(TitleWindowTest, EndRunsOnReleaseWithTheUpFaceBackAndWritesNothing) {
  GameFixture f;
  Game& game = f.start();
  Window& w = game.frmOpen.window;
  const std::string before = f.folder.listing() + f.folder.read(kStageTableFile);
  f.host.press(w, kLeftButton, 150, 230);
  EXPECT_EQ(game.frmOpen.pctCEnd.image, Crop(game.frmOpen.pctBot.get(), 84, 216, 84, 36));
  EXPECT_THROW(f.host.release(w, kLeftButton, 150, 230), ProgramEnded);
  EXPECT_EQ(game.frmOpen.pctCEnd.image, Crop(game.frmOpen.pctBot.get(), 0, 216, 84, 36));
  EXPECT_EQ(f.folder.listing() + f.folder.read(kStageTableFile), before);
}

TEST(TitleWindowTest, CloseBoxEndsTheProgramAtOnce) {
  GameFixture f;
  Game& game = f.start();
  // Closing ends the program at once, so the window is still visible afterwards.
  EXPECT_THROW(f.host.requestClose(game.frmOpen.window), ProgramEnded);
  EXPECT_TRUE(game.frmOpen.window.visible());  // no unload ran
}

}  // namespace
}  // namespace moza
