// The title window's hidden sheets and canvas are made the first time something draws with
// them: the start-up makes only what the title window shows, and a sheet made late holds the
// same picture as one made at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dialogs/help_dialog.h"
#include "game_fixture.h"
#include "platform/lazy_surface.h"
#include "play/play_mode.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "title/startup.h"

namespace moza {
namespace {

TEST(LazySurfaceTest, MakesItsSurfaceOnceOnFirstUseEvenThroughConst) {
  int made = 0;
  LazySurface lazy([&made] {
    ++made;
    return Surface(3, 2, 0x123456);
  });
  EXPECT_FALSE(lazy.made());
  EXPECT_EQ(made, 0);

  const LazySurface& reader = lazy;
  EXPECT_EQ(reader.get(), Surface(3, 2, 0x123456));
  EXPECT_TRUE(lazy.made());
  lazy.get().setPixel(0, 0, 0xABCDEF);  // drawing onto it keeps what was drawn
  EXPECT_EQ(reader.get().pixel(0, 0), 0xABCDEFu);
  EXPECT_EQ(made, 1);
}

struct Sheet {
  const char* name;
  LazySurface* surface;
};

std::vector<Sheet> SheetsOf(FrmOpen& o) {
  return {{"pctTile", &o.pctTile},     {"pctBot", &o.pctBot},       {"pctOpBut", &o.pctOpBut},
          {"pctPNo", &o.pctPNo},       {"pctPp", &o.pctPp},         {"pctBack", &o.pctBack},
          {"pctHeBack", &o.pctHeBack}, {"pctOpback", &o.pctOpback}, {"pctJob", &o.pctJob}};
}

// The names of the sheets made so far.
std::string Made(FrmOpen& o) {
  std::string names;
  for (const Sheet& s : SheetsOf(o)) {
    if (s.surface->made()) names += std::string(names.empty() ? "" : " ") + s.name;
  }
  return names;
}

TEST(LazySheetsTest, BuildingTheGameMakesNoSheet) {
  GameFixture f;
  EXPECT_EQ(Made(f.build().frmOpen), "");
}

TEST(LazySheetsTest, StartUpMakesOnlyTheButtonFacesOfTheTitleWindow) {
  GameFixture f;
  Game& game = f.start();
  ASSERT_TRUE(game.frmOpen.window.visible());
  EXPECT_EQ(Made(game.frmOpen), "pctBot");
}

TEST(LazySheetsTest, EachWindowMakesTheSheetsItDrawsWithWhenItOpens) {
  GameFixture f;
  Game& game = f.start();
  EnterPlayMode(game);
  EXPECT_EQ(Made(game.frmOpen), "pctTile pctBot pctPNo pctPp pctBack pctJob");
  f.host.modalScripts.push_back([&game] { game.frmHelp.window.setVisible(false); });
  OpenHelp(game);
  EXPECT_EQ(Made(game.frmOpen), "pctTile pctBot pctOpBut pctPNo pctPp pctBack pctHeBack pctJob");
}

// --- a sheet made late against one made at once ----------------------------------------------

// The data files of both games: stages 1 to 49 to play, 50 cleared so that the editor opens, and
// pictures whose clues fill many slots.
void WriteDataFiles(const GameFixture& f) {
  f.folder.write(kStageTableFile, StageTableText(49, 0) + "50,1\r\n");
  int cells[kGridRows][kGridColumns];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      cells[r][c] = (3 * r + c) % 5 < 2 ? 1 : 0;
  }
  std::string pictures;
  for (int stage = 1; stage <= kBuiltinStages; ++stage)
    pictures += GridRecordText(cells);
  f.folder.write(kBuiltinPicturesFile, pictures);
}

// Every picture the game shows: each control of each window, by "window/control".
std::map<std::string, Surface> Screens(const Game& game) {
  std::map<std::string, Surface> screens;
  for (const Window* w : {&game.frmOpen.window, &game.frmAction.window, &game.frmMake.window,
                          &game.frmOption.window, &game.frmHelp.window}) {
    for (const Control* c : w->controls)
      screens[w->name() + "/" + c->name()] = c->image;
  }
  return screens;
}

void ExpectSameScreens(const Game& late, const Game& atOnce, const std::string& after) {
  const std::map<std::string, Surface> lateScreens = Screens(late);
  const std::map<std::string, Surface> atOnceScreens = Screens(atOnce);
  for (const auto& [name, image] : lateScreens)
    EXPECT_TRUE(image == atOnceScreens.at(name)) << name << " after " << after;
}

void PressAndRelease(ScriptedHost& host, Window& w, std::int16_t button, int column, int row) {
  const float x = static_cast<float>(kBoardLayout.left + kGridLeft + kCell * column + 5);
  const float y = static_cast<float>(kBoardLayout.top + kGridTop + kCell * row + 5);
  host.press(w, button, x, y);
  host.release(w, button, x, y);
}

struct Step {
  const char* name;
  void (*run)(GameFixture& f);
};

void Play(GameFixture& f) {
  Game& game = *f.game;
  f.host.clickControl(game.frmOpen.pctCStart);
  ASSERT_TRUE(game.frmAction.window.visible());
  PressAndRelease(f.host, game.frmAction.window, kLeftButton, 0, 0);
  PressAndRelease(f.host, game.frmAction.window, kRightButton, 31, 19);
  f.host.clickControl(game.frmAction.pct1);  // the next stage: its plate, clues and board
  PressAndRelease(f.host, game.frmAction.window, kLeftButton, 7, 4);
  f.host.clickControl(game.frmAction.pctEnd);
}

void Make(GameFixture& f) {
  Game& game = *f.game;
  f.host.clickControl(game.frmOpen.pctCMake);
  ASSERT_TRUE(game.frmMake.window.visible());
  PressAndRelease(f.host, game.frmMake.window, kLeftButton, 3, 2);
  f.host.clickControl(game.frmMake.pctEnd);
}

void Options(GameFixture& f) {
  Game& game = *f.game;
  f.host.modalScripts.push_back([&f, &game] {
    EXPECT_TRUE(game.frmOption.window.visible());
    f.host.clickControl(game.frmOption.pctOpOk);
  });
  f.host.clickControl(game.frmOpen.pctCOption);
}

void Help(GameFixture& f) {
  Game& game = *f.game;
  f.host.modalScripts.push_back([&f, &game] {
    EXPECT_TRUE(game.frmHelp.window.visible());
    f.host.clickControl(game.frmHelp.pctHeOk);
  });
  f.host.clickControl(game.frmOpen.pctCHelp);
}

// Two games play the same steps: one makes its sheets and canvas as they are first drawn with,
// the other makes them all before the start-up. Every picture shown after every step, and every
// sheet at the end, must be the same in both. The steps go in two orders, so that each sheet is
// made late at a different point.
TEST(LazySheetsTest, SheetsMadeLateDrawTheSameAsSheetsMadeAtOnce) {
  const Step play{"play", Play};
  const Step make{"make", Make};
  const Step options{"options", Options};
  const Step help{"help", Help};
  const std::vector<std::vector<Step>> orders = {{play, make, options, help},
                                                 {help, options, make, play}};
  for (const std::vector<Step>& order : orders) {
    SCOPED_TRACE(std::string("first ") + order.front().name);
    GameFixture late;
    GameFixture atOnce;
    WriteDataFiles(late);
    WriteDataFiles(atOnce);
    Game& lateGame = late.build();
    Game& atOnceGame = atOnce.build();
    for (const Sheet& s : SheetsOf(atOnceGame.frmOpen))
      s.surface->get();
    Main(lateGame);
    Main(atOnceGame);
    ASSERT_EQ(Made(lateGame.frmOpen), "pctBot");  // every other sheet is still to be made
    ExpectSameScreens(lateGame, atOnceGame, "start-up");
    for (const Step& step : order) {
      step.run(late);
      step.run(atOnce);
      ASSERT_TRUE(lateGame.frmOpen.window.visible()) << step.name;
      ExpectSameScreens(lateGame, atOnceGame, step.name);
    }
    EXPECT_TRUE(late.host.modalScripts.empty());
    const std::vector<Sheet> lateSheets = SheetsOf(lateGame.frmOpen);
    const std::vector<Sheet> atOnceSheets = SheetsOf(atOnceGame.frmOpen);
    for (std::size_t i = 0; i < lateSheets.size(); ++i) {
      EXPECT_TRUE(lateSheets[i].surface->made()) << lateSheets[i].name;
      EXPECT_TRUE(lateSheets[i].surface->get() == atOnceSheets[i].surface->get())
          << lateSheets[i].name;
    }
  }
}

}  // namespace
}  // namespace moza
