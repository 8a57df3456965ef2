// The title window's hidden sheets and canvas are made the first time something draws with
// them: the start-up makes only what the title window shows, and a sheet made late holds the
// same picture as one made at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_pictures.h"
#include "dialogs/help_dialog.h"
#include "game_fixture.h"
#include "platform/lazy_surface.h"
#include "play/play_mode.h"
#include "render/geometry.h"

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

TEST(LazySurfaceTest, APictureSetBeforeFirstUseIsKept) {
  int made = 0;
  LazySurface lazy([&made] {
    ++made;
    return Surface(1, 1);
  });
  lazy.get() = Surface(2, 2, kBlack);
  EXPECT_EQ(lazy.get(), Surface(2, 2, kBlack));
  EXPECT_EQ(made, 1);
}

struct Sheet {
  const char* name;
  const LazySurface* surface;
};

std::vector<Sheet> SheetsOf(const FrmOpen& o) {
  return {{"pctTile", &o.pctTile},     {"pctBot", &o.pctBot},       {"pctOpBut", &o.pctOpBut},
          {"pctPNo", &o.pctPNo},       {"pctPp", &o.pctPp},         {"pctBack", &o.pctBack},
          {"pctHeBack", &o.pctHeBack}, {"pctOpback", &o.pctOpback}, {"pctJob", &o.pctJob}};
}

// The names of the sheets made so far.
std::string Made(const FrmOpen& o) {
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

TEST(LazySheetsTest, SheetsHoldTheirPicturesAndTheCanvasStartsWhite) {
  GameFixture f;
  const FrmOpen& o = f.build().frmOpen;
  const AssetPicture pictures[] = {AssetPicture::kTiles,       AssetPicture::kFaces,
                                   AssetPicture::kDialogFaces, AssetPicture::kPlates,
                                   AssetPicture::kCorner,      AssetPicture::kModeBack,
                                   AssetPicture::kHelpPage,    AssetPicture::kOptionBack};
  const std::vector<Sheet> sheets = SheetsOf(o);
  for (std::size_t i = 0; i < std::size(pictures); ++i) {
    const Surface& sheet = sheets[i].surface->get();
    EXPECT_FALSE(sheet.empty()) << sheets[i].name;
    EXPECT_TRUE(sheet == LoadAssetPicture(pictures[i])) << sheets[i].name;
  }
  EXPECT_TRUE(o.pctJob.get() == Surface(kCanvasWidth, kCanvasHeight, kWhite));
}

}  // namespace
}  // namespace moza
