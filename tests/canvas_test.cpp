// The board canvas, the clue numbers, the progress marks and the stage plates.
#include <gtest/gtest.h>

#include <vector>

#include "assets/asset_pictures.h"
#include "game_fixture.h"
#include "render/board_canvas.h"
#include "render/clues.h"
#include "render/geometry.h"
#include "render/progress_marks.h"
#include "surface_compare.h"

namespace moza {
namespace {

// A canvas full of a colour no tile holds, so that every untouched pixel shows.
void PaintCanvasWith(Game& game, Pixel colour) {
  // pctJob is the off-screen canvas that the drawing functions under test paint on.
  game.frmOpen.pctJob.get().fill(colour);
}

Surface Tile(const Game& game, Point tile) {
  // pctTile is the tile sheet; each tile is addressed by its top-left pixel and is kCell square.
  return Crop(game.frmOpen.pctTile.get(), tile.x, tile.y, kCell, kCell);
}

Surface CanvasCell(const Game& game, int x, int y) {
  return Crop(game.frmOpen.pctJob.get(), x, y, kCell, kCell);
}

// What a masked tile drawn over `under` looks like.
Surface Masked(const Game& game, const Surface& under, Point picture, Point mask) {
  // Applies the mask with kErase and then the picture with kInvert, the two raster steps of a
  // masked draw; the drawing code must produce exactly this result.
  Surface out = under;
  BitBlt(out, 0, 0, kCell, kCell, game.frmOpen.pctTile.get(), mask.x, mask.y, RasterOp::kErase);
  BitBlt(out, 0, 0, kCell, kCell, game.frmOpen.pctTile.get(), picture.x, picture.y,
         RasterOp::kInvert);
  return out;
}

// Each picture has the size of the geometry that draws from it or shows it: a sheet smaller than
// that would clip its last faces, tiles or plates away. (The window icon has no place in the
// game's geometry; it only has to match its PNG file, which the asset pixel test checks.)
TEST(AssetsTest, EveryPictureHasTheSizeItsGeometryAsksFor) {
  struct Case {
    AssetPicture picture;
    int width;
    int height;
  };
  // The +1 counts the partial last row: for example, numbers up to 32 at 10 a row need 32/10+1 = 4
  // rows.
  const Case cases[] = {
      // tiles, masks and the numbers 0 to kLargestNumberTile, kNumberTilesPerRow to a row
      {AssetPicture::kTiles, kCell * kNumberTilesPerRow,
       kNumberTilesTop + kCell * (kLargestNumberTile / kNumberTilesPerRow + 1)},
      // up faces, then pressed faces at the pressed column, the widest 84 pixels; Help the last
      {AssetPicture::kFaces, kFacesPressedX + kStartFace.width, kHelpFace.y + kHelpFace.height},
      {AssetPicture::kDialogFaces, kDialogFacesPressedX + kShuffleBuiltinFace.width,
       kOkFace.y + kOkFace.height},
      // a plate for every stage, built-in and user's
      {AssetPicture::kPlates, kPlateWidth * kPlatesPerRow,
       kPlateHeight * (kStages / kPlatesPerRow)},
      {AssetPicture::kCorner, kCornerArea.width, kCornerArea.height},
      {AssetPicture::kModeBack, kModeBackLayout.width, kModeBackLayout.height},
      {AssetPicture::kHelpPage, kHelpPageLayout.width, kHelpPageLayout.height},
      {AssetPicture::kOptionBack, kOptionBackLayout.width, kOptionBackLayout.height},
      {AssetPicture::kTitle, kTitlePictureLayout.width, kTitlePictureLayout.height},
      {AssetPicture::kMedal, kMedalLayouts[0].width, kMedalLayouts[0].height},
  };
  for (const Case& c : cases) {
    const char* name = AssetInfoOf(c.picture).name;
    // Each picture is loaded straight from its asset, with no Game, and failures are tagged with
    // the asset's name.
    const Surface s = LoadAssetPicture(c.picture);
    EXPECT_EQ(s.width(), c.width) << name;
    EXPECT_EQ(s.height(), c.height) << name;
  }
}

TEST(AssetsTest, MasksAreBlackExactlyWherePicturesAreNotWhite) {
  GameFixture f;
  Game& game = f.build();
  struct Pair {
    Point picture;
    Point mask;
  };
  const Pair pairs[] = {{kCheckTile, kCheckMaskTile},
                        {kQuestionTile, kQuestionMaskTile},
                        {kProgressStarTile, kStarMaskTile},
                        {kCurrentStarTile, kStarMaskTile},
                        {kCustomCurrentStarTile, kStarMaskTile}};
  for (const Pair& p : pairs) {
    const Surface picture = Tile(game, p.picture);
    const Surface mask = Tile(game, p.mask);
    int shape = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Pure white is background; any other colour belongs to the shape and must be black in the
        // mask, while the rest of the mask is white.
        const bool inShape = picture.pixel(x, y) != kWhite;
        shape += inShape ? 1 : 0;
        EXPECT_EQ(mask.pixel(x, y), inShape ? kBlack : kWhite)
            << "tile (" << p.picture.x << "," << p.picture.y << ") pixel " << x << "," << y;
      }
    }
    // More than 10 shape pixels guards against a blank tile, which would pass the mask check
    // trivially.
    EXPECT_GT(shape, 10) << "tile (" << p.picture.x << "," << p.picture.y << ") has a shape";
  }
  // The three stars share one outline.
  const Surface star = Tile(game, kProgressStarTile);
  for (Point other : {kCurrentStarTile, kCustomCurrentStarTile}) {
    const Surface s = Tile(game, other);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Only white versus non-white is compared, so the stars may differ in colour but not in
        // outline.
        EXPECT_EQ(s.pixel(x, y) == kWhite, star.pixel(x, y) == kWhite);
      }
    }
  }
}

TEST(BoardCanvasTest, EmptyGridChangesOnlyThe640Cells) {
  GameFixture f;
  Game& game = f.build();
  // 0x123456 marks untouched pixels: the band above the grid and the band to its left must keep
  // it.
  PaintCanvasWith(game, 0x123456);
  DrawEmptyGrid(game);
  const Surface& canvas = game.frmOpen.pctJob.get();
  EXPECT_EQ(Crop(canvas, 0, 0, kCanvasWidth, kGridTop), Surface(kCanvasWidth, kGridTop, 0x123456));
  EXPECT_EQ(Crop(canvas, 0, kGridTop, kGridLeft, kCanvasHeight - kGridTop),
            Surface(kGridLeft, kCanvasHeight - kGridTop, 0x123456));
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const Point at = CellPixel(r, c);
      ASSERT_EQ(CanvasCell(game, at.x, at.y), Tile(game, kEmptyTile)) << r << "," << c;
    }
  }
}

TEST(BoardCanvasTest, BoardBackgroundFillsBothClueBandsAndLeavesTheCorner) {
  GameFixture f;
  Game& game = f.build();
  PaintCanvasWith(game, 0x123456);
  DrawBoardBackground(game);
  EXPECT_EQ(Crop(game.frmOpen.pctJob.get(), 0, 0, kGridLeft, kGridTop),
            Surface(kGridLeft, kGridTop, 0x123456));
  for (int y = 0; y < kCanvasHeight; y += kCell) {
    for (int x = 0; x < kCanvasWidth; x += kCell) {
      // The corner left of the grid and above it belongs to neither clue band and stays untouched;
      // cells step by kCell from the origin.
      if (x < kGridLeft && y < kGridTop) continue;
      const Point tile = (x >= kGridLeft && y >= kGridTop) ? kEmptyTile : kClueBackTile;
      ASSERT_EQ(CanvasCell(game, x, y), Tile(game, tile)) << x << "," << y;
    }
  }
}

TEST(BoardCanvasTest, PlayerBoardDrawsEachStateAndNothingForOtherValues) {
  GameFixture f;
  Game& game = f.build();
  // playStage is 1-based: stage 3 reads playerBoards[2].
  game.model.playStage = 3;
  BoardGrid& board = game.model.playerBoards[2];
  board[0][0] = Empty;
  board[0][1] = Piece;
  board[0][2] = Check;
  board[0][3] = Question;
  // 5 is none of the cell states, so DrawPlayerBoard must leave that cell as it finds it.
  board[0][4] = 5;
  const Surface empty = Tile(game, kEmptyTile);
  // Marks always stand on the empty-cell colours: draw them over pieces first.
  for (int c = 0; c < kGridColumns; ++c)
    DrawBoardCell(game, 0, c, Piece);
  DrawPlayerBoard(game);
  // Row 0 starts at pixel (192, 120) and each column is 12 pixels further right, so columns 0 to 4
  // lie at x 192 to 240.
  EXPECT_EQ(CanvasCell(game, 192, 120), empty);
  EXPECT_EQ(CanvasCell(game, 204, 120), Tile(game, kPieceTile));
  EXPECT_EQ(CanvasCell(game, 216, 120), Masked(game, empty, kCheckTile, kCheckMaskTile));
  EXPECT_EQ(CanvasCell(game, 228, 120), Masked(game, empty, kQuestionTile, kQuestionMaskTile));
  EXPECT_EQ(CanvasCell(game, 240, 120), Tile(game, kPieceTile));  // 5: what was there stays
  // On an empty grid the unknown value still leaves the empty tile, which shows that it draws
  // nothing of its own.
  DrawEmptyGrid(game);
  DrawPlayerBoard(game);
  EXPECT_EQ(CanvasCell(game, 240, 120), empty);
  // Guards the check-mark expectation against a masked tile that happens to equal the empty tile.
  EXPECT_NE(Masked(game, empty, kCheckTile, kCheckMaskTile), empty);
}

TEST(BoardCanvasTest, EditGridDrawsPictureCells) {
  GameFixture f;
  Game& game = f.build();
  // makeStage 2 reads customPictures[1]; cell (row 19, column 31) is at x 192+12·31 = 564, y
  // 120+12·19 = 348.
  game.model.makeStage = 2;
  game.model.customPictures[1][19][31] = 1;
  game.model.customPictures[1][19][30] = 2;
  PaintCanvasWith(game, 0x123456);
  DrawEditGrid(game);
  EXPECT_EQ(CanvasCell(game, 564, 348), Tile(game, kPieceTile));
  // Value 2 at column 30 draws nothing, while column 29, left at 0, gets the empty tile.
  EXPECT_EQ(CanvasCell(game, 552, 348), Surface(kCell, kCell, 0x123456));
  EXPECT_EQ(CanvasCell(game, 540, 348), Tile(game, kEmptyTile));
}

TEST(BoardCanvasTest, PresentCanvasCopiesToItsOwnWindowOnly) {
  GameFixture f;
  Game& game = f.build();
  for (Control* c : {&game.frmAction.pctAction, &game.frmMake.pctAction}) {
    // Both targets start in a colour the canvas does not hold, so a copy to the wrong window would
    // show.
    c->image = Surface(kCanvasWidth, kCanvasHeight, 0x010101);
  }
  PaintCanvasWith(game, 0x445566);
  PresentCanvas(game, game.frmMake.window);
  EXPECT_EQ(game.frmMake.pctAction.image, game.frmOpen.pctJob.get());
  EXPECT_EQ(game.frmAction.pctAction.image, Surface(kCanvasWidth, kCanvasHeight, 0x010101));
  // Only the chosen control is refreshed, named as window/control.
  EXPECT_EQ(f.host.refreshed, std::vector<std::string>{"frmMake/pctAction"});
}

// The tiles of a clue as drawn: column slots from slot 1 (next to the grid) upward.
std::vector<Surface> ColumnSlots(const Game& game, int column) {
  std::vector<Surface> slots;
  for (int j = 1; j <= kColumnClueSlots; ++j) {
    // Slot j sits j cells above the grid top, at the column's x.
    slots.push_back(CanvasCell(game, kGridLeft + kCell * column, kGridTop - kCell * j));
  }
  return slots;
}

std::vector<Surface> RowSlots(const Game& game, int row) {
  std::vector<Surface> slots;
  for (int k = 1; k <= kRowClueSlots; ++k) {
    // Slot k sits k cells left of the grid, at the row's y.
    slots.push_back(CanvasCell(game, kGridLeft - kCell * k, kGridTop + kCell * row));
  }
  return slots;
}

std::vector<Surface> ExpectedSlots(const Game& game, const std::vector<int>& numbers, int slots) {
  std::vector<Surface> out;
  for (int n : numbers) {
    // Number n is taken from the number band at tile column n % 10 and tile row n / 10; slots past
    // the last number must show the clue background.
    out.push_back(Tile(game, Point{kCell * (n % 10), kNumberTilesTop + kCell * (n / 10)}));
  }
  while (static_cast<int>(out.size()) < slots)
    out.push_back(Tile(game, kClueBackTile));
  return out;
}

TEST(CluesTest, RunsStandFromTheGridOutward) {
  struct Case {
    const char* name;
    std::vector<int> filledRows;  // of column 0
    std::vector<int> expected;    // slots 1, 2, ...
  };
  std::vector<int> all;
  std::vector<int> alternate;
  std::vector<int> split;
  for (int r = 0; r < 20; ++r)
    all.push_back(r);
  for (int r = 0; r < 20; r += 2)
    alternate.push_back(r);
  for (int r : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
    split.push_back(r);
  // Runs are listed from the grid outward, so the lower run comes first: rows 0–4 and 10–19 give
  // 10 in slot 1 and 5 in slot 2; an empty column shows a single 0.
  const Case cases[] = {
      {"empty", {}, {0}},
      {"full column", all, {20}},
      {"ten ones", alternate, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"only the top cell", {0}, {1}},
      {"5 then 10", split, {10, 5}},
  };
  for (const Case& c : cases) {
    GameFixture f;
    Game& game = f.build();
    for (int r : c.filledRows)
      game.model.builtinPictures[4][r][0] = 1;
    PaintCanvasWith(game, 0x123456);
    DrawClues(game, 5, "PD", 0, 0);
    EXPECT_EQ(ColumnSlots(game, 0), ExpectedSlots(game, c.expected, kColumnClueSlots)) << c.name;
  }
}

TEST(CluesTest, RowClueReadsFromTheRightAndAnyOtherValueIsBlank) {
  GameFixture f;
  Game& game = f.build();
  SolutionGrid& g = game.model.customPictures[0];
  for (int c : {0, 1, 2, 5, 30, 31})
    g[7][c] = 1;
  // Read from the right: columns 30–31 give 2, columns 4–5 give 2 because the 2 at column 3 splits
  // them from 0–2, and columns 0–2 give 3.
  g[7][3] = 2;  // breaks a run like a blank
  g[7][4] = 1;
  DrawClues(game, 1, "PD2", 0, 7);
  EXPECT_EQ(RowSlots(game, 7), ExpectedSlots(game, {2, 2, 3}, kRowClueSlots));

  for (int c = 0; c < 32; ++c)
    g[8][c] = 1;
  for (int c = 0; c < 32; c += 2)
    g[9][c] = 1;
  DrawClues(game, 1, "PD2", 0, 8);
  EXPECT_EQ(RowSlots(game, 8), ExpectedSlots(game, {32}, kRowClueSlots));
  // Checks 32 against the sheet itself at x 24 (32 % 10 = 2 tiles) and y 72, so the number band
  // layout is pinned, not just ExpectedSlots' formula.
  EXPECT_EQ(RowSlots(game, 8)[0], Crop(game.frmOpen.pctTile.get(), 24, 72, 12, 12));
  DrawClues(game, 1, "PD2", 0, 9);
  // Sixteen alternate cells give sixteen 1s, filling all 16 row slots.
  EXPECT_EQ(RowSlots(game, 9), ExpectedSlots(game, std::vector<int>(16, 1), kRowClueSlots));
}

TEST(CluesTest, SetNameChoosesThePicturesAndAllCluesCoverBothBands) {
  GameFixture f;
  Game& game = f.build();
  game.model.builtinPictures[2][19][4] = 1;  // built-in stage 3, column 4
  game.model.customPictures[2][19][6] = 1;   // user stage 3, column 6
  // With "PD" the clues come from builtinPictures, so column 4 shows 1 and column 6 shows 0; any
  // other name reads customPictures and swaps them.
  DrawAllClues(game, 3, "PD");
  EXPECT_EQ(ColumnSlots(game, 4), ExpectedSlots(game, {1}, 10));
  EXPECT_EQ(ColumnSlots(game, 6), ExpectedSlots(game, {0}, 10));
  DrawAllClues(game, 3, "anything else");
  EXPECT_EQ(ColumnSlots(game, 4), ExpectedSlots(game, {0}, 10));
  EXPECT_EQ(ColumnSlots(game, 6), ExpectedSlots(game, {1}, 10));
  EXPECT_EQ(RowSlots(game, 19), ExpectedSlots(game, {1}, 16));
  // Only row 19 has filled cells, so every other row shows a single 0.
  for (int r = 0; r < 19; ++r)
    EXPECT_EQ(RowSlots(game, r), ExpectedSlots(game, {0}, 16));
}

TEST(ProgressMarksTest, PenFollowsTheMarksDrawn) {
  struct Case {
    int n;
    Point pen;
  };
  // The pen ends on the last mark drawn, and the pyramid fills bottom-up: 13 places at y 90 from x
  // 18 in 12-pixel steps, then 11 at y 78 from x 30, then 9, 7, 5, 3 and 1, for 49 in all; 50
  // therefore leaves the pen where mark 49 put it.
  const Case cases[] = {{1, {18, 90}},  {13, {162, 90}}, {14, {30, 78}}, {24, {150, 78}},
                        {25, {42, 66}}, {45, {114, 42}}, {49, {90, 18}}, {50, {90, 18}}};
  for (const Case& c : cases) {
    GameFixture f;
    Game& game = f.build();
    DrawProgressMarks(game, c.n);
    EXPECT_EQ(game.model.penX, c.pen.x) << c.n;
    EXPECT_EQ(game.model.penY, c.pen.y) << c.n;
  }
}

// How many pyramid places show a progress star on the canvas.
int StarsOnCanvas(const Game& game) {
  int stars = 0;
  for (int i = 1; i <= 49; ++i) {
    const Point at = ProgressMarkPlace(i);
    const Surface cell = CanvasCell(game, at.x, at.y);
    // A place counts only if it equals the star masked over the panel pctPp at the same spot.
    if (cell == Masked(game, Crop(game.frmOpen.pctPp.get(), at.x, at.y, kCell, kCell),
                       kProgressStarTile, kStarMaskTile)) {
      ++stars;
    }
  }
  return stars;
}

TEST(ProgressMarksTest, MarksAreOnlyAddedUntilThePanelIsCopiedAgain) {
  GameFixture f;
  Game& game = f.build();
  // Copies the 192×120 panel onto the canvas, wiping any marks, so the count starts at 0.
  BitBlt(game.frmOpen.pctJob.get(), 0, 0, 192, 120, game.frmOpen.pctPp.get(), 0, 0,
         RasterOp::kCopy);
  EXPECT_EQ(StarsOnCanvas(game), 0);
  DrawProgressMarks(game, 20);
  EXPECT_EQ(StarsOnCanvas(game), 20);
  // Asking for fewer marks than are shown adds none, yet moves the pen to the fifth place, (66,
  // 90).
  DrawProgressMarks(game, 5);
  EXPECT_EQ(StarsOnCanvas(game), 20);
  EXPECT_EQ(game.model.penX, 66);
  EXPECT_EQ(game.model.penY, 90);
  // Asking for 50 stops at the 49 places of the pyramid.
  DrawProgressMarks(game, 50);
  EXPECT_EQ(StarsOnCanvas(game), 49);
  DrawProgressMarks(game, 0);  // nothing, pen kept
  EXPECT_EQ(game.model.penX, 90);
}

TEST(ProgressMarksTest, CurrentMarkChoosesItsStarAndCoversThePyramidOnLastStages) {
  struct Case {
    const char* window;
    int playStage;
    int makeStage;
    Point star;
    bool whole;
  };
  // On frmAction, a playStage of 51 or more takes the custom star, and stages 50 and 100 also fill
  // the top place; on frmMake, playStage 50 alone does not fill it.
  const Case cases[] = {
      {"frmAction", 1, 1, kCurrentStarTile, false},
      {"frmAction", 51, 1, kCustomCurrentStarTile, false},
      {"frmAction", 50, 1, kCurrentStarTile, true},
      {"frmAction", 100, 1, kCustomCurrentStarTile, true},
      {"frmMake", 50, 1, kCurrentStarTile, false},
      {"frmMake", 60, 50, kCustomCurrentStarTile, true},
  };
  for (const Case& c : cases) {
    GameFixture f;
    Game& game = f.build();
    Control& board =
        std::string(c.window) == "frmAction" ? game.frmAction.pctAction : game.frmMake.pctAction;
    board.image = Surface(kCanvasWidth, kCanvasHeight, 0x000080);
    game.model.playStage = static_cast<Int16>(c.playStage);
    game.model.makeStage = static_cast<Int16>(c.makeStage);
    // One mark puts the pen at (18, 90), where DrawCurrentMark then draws on the window's own
    // board image.
    DrawProgressMarks(game, 1);
    const Surface under(kCell, kCell, 0x000080);
    DrawCurrentMark(game, c.window);
    const Surface starred = Masked(game, under, c.star, kStarMaskTile);
    EXPECT_EQ(Crop(board.image, 18, 90, kCell, kCell), starred) << c.window << c.playStage;
    // The top place (90, 18) holds the star only on the whole-pyramid cases, and after that the
    // pen rests at (102, 6).
    EXPECT_EQ(Crop(board.image, 90, 18, kCell, kCell) == starred, c.whole)
        << c.window << c.playStage;
    if (c.whole) {
      EXPECT_EQ(game.model.penX, 102);
      EXPECT_EQ(game.model.penY, 6);
    }
    EXPECT_EQ(f.host.refreshed, std::vector<std::string>{std::string(c.window) + "/pctAction"});
  }
}

TEST(ProgressMarksTest, UnknownWindowDrawsNothing) {
  GameFixture f;
  Game& game = f.build();
  game.model.playStage = 50;
  // Three marks put the pen at x 18, 30 and 42; frmOpen has no board or plate, so the later calls
  // refresh nothing and leave the pen there.
  DrawProgressMarks(game, 3);
  DrawCurrentMark(game, "frmOpen");
  DrawStagePlate(game, "frmOpen", 3);
  EXPECT_TRUE(f.host.refreshed.empty());
  EXPECT_EQ(game.model.penX, 42);
}

TEST(StagePlateTest, PlateComesFromItsPlaceOnTheSheet) {
  struct Case {
    int stage;
    Point sheet;
  };
  // Plates are 84×36, ten to a row: stage 57 is index 56, which is column 6 and row 5, so it sits
  // at (504, 180).
  const Case cases[] = {
      {1, {0, 0}}, {10, {756, 0}}, {11, {0, 36}}, {57, {504, 180}}, {100, {756, 324}}};
  for (const Case& c : cases) {
    GameFixture f;
    Game& game = f.build();
    for (Control* page : {&game.frmAction.pctPage, &game.frmMake.pctPage}) {
      page->image = Surface(84, 36, 0x010101);
    }
    DrawStagePlate(game, "frmMake", c.stage);
    EXPECT_EQ(game.frmMake.pctPage.image,
              Crop(game.frmOpen.pctPNo.get(), c.sheet.x, c.sheet.y, kPlateWidth, kPlateHeight))
        << c.stage;
    // The plate goes only to the named window's pctPage; the other keeps its filler colour.
    EXPECT_EQ(game.frmAction.pctPage.image, Surface(84, 36, 0x010101));
    EXPECT_EQ(f.host.refreshed, std::vector<std::string>{"frmMake/pctPage"});
  }
}

}  // namespace
}  // namespace moza
