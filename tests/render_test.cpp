// Window sizing and centring, control placing and the skinned buttons.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "render/button_faces.h"
#include "render/geometry.h"
#include "render/window_layout.h"
#include "surface_compare.h"

namespace moza {
namespace {

// One sizing case: the screen, whether heights round twips per pixel, the current outer size in
// twips, the current client size in pixels, the wanted client size and the geometry expected.
struct SizeCase {
  const char* name;
  ScreenMetrics screen;
  bool roundY;
  float outerW, outerH;
  int scaleW, scaleH;
  int wantW, wantH;
  WindowGeometry expected;
};

// The frame allowance is the outer size in pixels minus the client size. For "grow", an outer 108
// x 131 around a 100 x 100 client leaves 8 x 31, so the new outer is 332 x 307 and left is (1024 -
// 332) * 15 / 2 = 5190. In "rounded Y" the width grows by 100 pixels at 12.5 twips per pixel, but
// the height grows by 50 rows at 12.
TEST(SizeAndCenterTest, KeepsTheFrameAllowanceAndCentresWithoutRounding) {
  const SizeCase cases[] = {
      // Client already the wanted size: outer size unchanged, only centred.
      {"unchanged",
       {1024 * 15.f, 768 * 15.f, 15, 15},
       false,
       640 * 15.f,
       480 * 15.f,
       624,
       444,
       624,
       444,
       {(1024 - 640) * 15.f / 2, (768 - 480) * 15.f / 2, 640 * 15.f, 480 * 15.f}},
      // Frame 8 x 31 pixels kept around a new client of 324 x 276.
      {"grow",
       {1024 * 15.f, 768 * 15.f, 15, 15},
       false,
       108 * 15.f,
       131 * 15.f,
       100,
       100,
       324,
       276,
       {(1024 - 332) * 15.f / 2, (768 - 307) * 15.f / 2, 332 * 15.f, 307 * 15.f}},
      // An odd difference leaves the place in the middle of a pixel.
      {"half pixel",
       {1025, 769, 1, 1},
       false,
       108,
       131,
       100,
       100,
       324,
       276,
       {(1025 - 332) / 2.f, (769 - 307) / 2.f, 332, 307}},
      // A screen smaller than the window: negative place, half the excess, nothing clamped.
      {"small screen",
       {600, 400, 1, 1},
       false,
       632,
       475,
       624,
       444,
       624,
       444,
       {-16, -37.5f, 632, 475}},
      // A screen whose top-left is not the desk's, as a monitor right of another: centred on it.
      {"screen off the desk's corner",
       {1280 * 15.f, 1024 * 15.f, 15, 15, 1280 * 15.f, 40 * 15.f},
       false,
       640 * 15.f,
       480 * 15.f,
       624,
       444,
       624,
       444,
       {(1280 + (1280 - 640) / 2) * 15.f, (40 + (1024 - 480) / 2) * 15.f, 640 * 15.f, 480 * 15.f}},
      // 12.5 twips per pixel taken to 12 (half to even) for the height only.
      {"rounded Y",
       {1000 * 12.5f, 800 * 12.5f, 12.5f, 12.5f},
       true,
       108 * 12.5f,
       131 * 12.5f,
       100,
       100,
       200,
       150,
       {(1000 * 12.5f - 208 * 12.5f) / 2, (800 * 12.5f - (131 * 12.5f + 50 * 12.f)) / 2,
        208 * 12.5f, 131 * 12.5f + 50 * 12.f}},
  };
  // Halves and twips make float results, so each field is compared with EXPECT_FLOAT_EQ.
  for (const SizeCase& c : cases) {
    const WindowGeometry g = ComputeSizeAndCenter(c.screen, c.roundY, c.outerW, c.outerH, c.scaleW,
                                                  c.scaleH, c.wantW, c.wantH);
    EXPECT_FLOAT_EQ(g.width, c.expected.width) << c.name;
    EXPECT_FLOAT_EQ(g.height, c.expected.height) << c.name;
    EXPECT_FLOAT_EQ(g.left, c.expected.left) << c.name;
    EXPECT_FLOAT_EQ(g.top, c.expected.top) << c.name;
  }
}

// The expected width and left use the fixture's host: a 1024 pixel wide screen at 15 twips per
// pixel, plus the frame allowance for each window's border.
TEST(SizeAndCenterTest, EveryWindowGetsExactlyItsClientArea) {
  GameFixture f;
  Game& game = f.build();
  struct Want {
    Window* window;
    int w, h;
  };
  const Want wants[] = {{&game.frmOpen.window, 324, 276},
                        {&game.frmAction.window, 624, 444},
                        {&game.frmMake.window, 624, 444},
                        {&game.frmOption.window, 200, 150},
                        {&game.frmHelp.window, 624, 444}};
  for (const Want& want : wants) {
    SizeAndCenterWindow(game, *want.window, want.w, want.h);
    EXPECT_EQ(want.window->scaleWidth(), want.w) << want.window->name();
    EXPECT_EQ(want.window->scaleHeight(), want.h) << want.window->name();
    const FrameAllowance frame = f.host.frameAllowance(want.window->border());
    EXPECT_FLOAT_EQ(want.window->width(), static_cast<float>(want.w + frame.width) * 15.f);
    EXPECT_FLOAT_EQ(want.window->left(),
                    static_cast<float>(1024 - want.w - frame.width) * 15.f / 2);
  }
}

// The test expects kPlateLayout to give the same rectangle as the first call. The pixel set
// between the calls must survive, so placing again at an unchanged size keeps the image.
TEST(PlaceControlTest, SetsPlaceAndSizeKeepingThePicture) {
  GameFixture f;
  Game& game = f.build();
  Control& c = game.frmAction.pctPage;
  PlaceControl(c, 270, 12, 84, 36);
  c.image.setPixel(3, 3, 0x123456);
  PlaceControl(c, kPlateLayout);
  EXPECT_EQ(c.left(), 270);
  EXPECT_EQ(c.top(), 12);
  EXPECT_EQ(c.width(), 84);
  EXPECT_EQ(c.height(), 36);
  EXPECT_EQ(c.image.pixel(3, 3), 0x123456u);
}

// Places every button at its face's size so that faces can be painted onto them.
void PlaceAllButtons(Game& game) {
  for (const ButtonRow& row : ButtonTable(game)) {
    PlaceControl(*row.button, 0, 0, row.face.width, row.face.height);
    row.button->image.fill(0x010203);
  }
  // The two page plates are placed by layout as well; the frmAction check below crops its face at
  // 84 by 36.
  PlaceControl(game.frmAction.pctPage, kPlateLayout);
  PlaceControl(game.frmMake.pctPage, kPlateLayout);
}

// For each of the 21 rows, the up face is cut at x 0 and the pressed face at pressedX, both on the
// row's sheet. State 1 must show the pressed face and refresh exactly that button; states 2, 0 and
// -1 must each bring back the up face.
TEST(ButtonFacesTest, EveryButtonShowsItsPressedFaceOnlyForState1) {
  GameFixture f;
  Game& game = f.build();
  PlaceAllButtons(game);
  const std::vector<ButtonRow> table = ButtonTable(game);
  ASSERT_EQ(table.size(), 21u);
  for (const ButtonRow& row : table) {
    const Surface up = Crop(row.sheet->get(), 0, row.face.y, row.face.width, row.face.height);
    const Surface pressed =
        Crop(row.sheet->get(), row.pressedX, row.face.y, row.face.width, row.face.height);
    // If the two faces were the same, the checks below could not tell the states apart.
    ASSERT_NE(up, pressed) << row.windowName << "/" << row.key;
    // Clears the refresh log so only this paint's refresh is compared.
    f.host.refreshed.clear();
    PaintButtonState(game, row.windowName, row.key, 1);
    EXPECT_EQ(row.button->image, pressed) << row.windowName << "/" << row.key;
    EXPECT_EQ(f.host.refreshed,
              std::vector<std::string>{std::string(row.windowName) + "/" + row.button->name()});
    // Presses again before each state, so every state is tested coming from the pressed face.
    for (int state : {2, 0, -1}) {
      PaintButtonState(game, row.windowName, row.key, 1);
      PaintButtonState(game, row.windowName, row.key, state);
      EXPECT_EQ(row.button->image, up) << row.windowName << "/" << row.key << " " << state;
    }
  }
}

// Pairs a real key with the wrong window, and a window that does not exist. None of them may touch
// any image or refresh anything.
TEST(ButtonFacesTest, UnknownWindowOrKeyChangesNothing) {
  GameFixture f;
  Game& game = f.build();
  PlaceAllButtons(game);
  const Surface before = game.frmOpen.pctCStart.image;
  const Surface refBefore = game.frmAction.pctRef.image;
  PaintButtonState(game, "frmOpen", "Ref", 1);
  PaintButtonState(game, "frmAction", "Start", 1);
  PaintButtonState(game, "frmNone", "Start", 1);
  EXPECT_EQ(game.frmOpen.pctCStart.image, before);
  EXPECT_EQ(game.frmAction.pctRef.image, refBefore);
  EXPECT_TRUE(f.host.refreshed.empty());
}

// frmOption and frmHelp paint no faces, so every button still holds the fill. Painting a mode
// window paints only that window, with faces cut from frmOpen's pctBot sheet at x 0.
TEST(ButtonFacesTest, PaintButtonFacesPaintsUpFacesOfItsThreeWindowsOnly) {
  GameFixture f;
  Game& game = f.build();
  PlaceAllButtons(game);
  PaintButtonFaces(game, "frmOption");
  PaintButtonFaces(game, "frmHelp");
  for (const ButtonRow& row : ButtonTable(game)) {
    EXPECT_EQ(row.button->image, Surface(row.face.width, row.face.height, 0x010203));
  }
  PaintButtonFaces(game, "frmAction");
  const Surface& bot = game.frmOpen.pctBot.get();
  EXPECT_EQ(game.frmAction.pctPage.image, Crop(bot, 0, kBlankPlateFace.y, 84, 36));
  EXPECT_EQ(game.frmAction.pct11.image, Crop(bot, 0, kForwardTenFace.y, 48, 24));
  EXPECT_EQ(game.frmMake.pctRef.image, Surface(84, 36, 0x010203));  // the other mode window
  PaintButtonFaces(game, "frmMake");
  EXPECT_EQ(game.frmMake.pctRef.image, Crop(bot, 0, kRestartFace.y, 84, 36));
  PaintButtonFaces(game, "frmOpen");
  EXPECT_EQ(game.frmOpen.pctCEnd.image, Crop(bot, 0, kEndFace.y, 84, 36));
  EXPECT_TRUE(f.host.refreshed.empty());  // nothing is refreshed
}

}  // namespace
}  // namespace moza
