// DrawAllClues draws both clue bands as blocks of tiles; what it leaves on the canvas must be,
// pixel for pixel, what the plain procedure leaves: DrawClues of every column with row 0, then
// of column 0 with every row, each clue scanned cell by cell and drawn one tile copy at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pattern_sheets.h"
#include "render/clues.h"
#include "render/geometry.h"

namespace moza {
namespace {

// --- the reference: the clue procedure step by step, one plain copy per slot ------------------

void CopyTile(const Surface& sheet, Surface& canvas, Point tile, int x, int y) {
  BitBlt(canvas, x, y, kCell, kCell, sheet, tile.x, tile.y, RasterOp::kCopy);
}

Point NumberTileAt(int n) {
  return Point{12 * (n % 10), 36 + 12 * (n / 10)};
}

// One line's clue: `cells` from the grid end outward, slot j (1, 2, ...) at first + (j - 1) step.
void ReferenceLine(const Surface& sheet, Surface& canvas, const std::vector<Int16>& cells,
                   int slots, Point first, Point step) {
  const auto slotAt = [&](int j) {
    return Point{first.x + step.x * (j - 1), first.y + step.y * (j - 1)};
  };
  const int length = static_cast<int>(cells.size());
  int run = 0;
  int j = 0;
  for (int i = 0; i < length; ++i) {
    if (cells[i] == 1) {
      ++run;
      if (run == 1) ++j;
      if (i == length - 1) {  // the run ends at the far end of the line
        CopyTile(sheet, canvas, NumberTileAt(run), slotAt(j).x, slotAt(j).y);
        run = 0;
      }
    } else if (run != 0) {
      CopyTile(sheet, canvas, NumberTileAt(run), slotAt(j).x, slotAt(j).y);
      run = 0;
    }
  }
  if (j == 0) {
    CopyTile(sheet, canvas, NumberTileAt(0), slotAt(1).x, slotAt(1).y);
    j = 1;
  }
  while (j < slots) {
    CopyTile(sheet, canvas, Point{24, 0}, slotAt(j + 1).x, slotAt(j + 1).y);
    ++j;
  }
}

void ReferenceClues(const Surface& sheet, Surface& canvas, const SolutionGrid& g, int c, int r) {
  std::vector<Int16> column;
  for (int y = 19; y >= 0; --y)
    column.push_back(g[y][c]);
  ReferenceLine(sheet, canvas, column, 10, Point{192 + 12 * c, 108}, Point{0, -12});
  std::vector<Int16> row;
  for (int x = 31; x >= 0; --x)
    row.push_back(g[r][x]);
  ReferenceLine(sheet, canvas, row, 16, Point{180, 120 + 12 * r}, Point{-12, 0});
}

// The canvas as the plain procedure leaves it, drawn on a copy of `canvas`.
Surface ReferenceAllClues(const Surface& sheet, const Surface& canvas, const SolutionGrid& g) {
  Surface out = canvas;
  for (int c = 0; c < 32; ++c)
    ReferenceClues(sheet, out, g, c, 0);
  for (int r = 0; r < 20; ++r)
    ReferenceClues(sheet, out, g, 0, r);
  return out;
}

// --- the pictures --------------------------------------------------------------------------

struct Picture {
  std::string name;
  SolutionGrid grid{};
};

Picture Filled(const std::string& name, bool (*filled)(int r, int c)) {
  Picture p{name, {}};
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      p.grid[r][c] = filled(r, c) ? 1 : 0;
  }
  return p;
}

// Values a data file may hold besides 0 and 1, with the spare column and spare cell set to 1.
Picture OddValues() {
  const Int16 odd[] = {2, 3, -1, 255, 32767, -32768, 1, 1, 0, 1};
  Picture p{"odd values", {}};
  for (int r = 0; r <= kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c)
      p.grid[r][c] = odd[(r * 7 + c * 3) % 10];
  }
  for (int r = 0; r <= kGridRows; ++r)
    p.grid[r][kGridColumns] = 1;
  for (int c = 0; c <= kGridColumns; ++c)
    p.grid[kGridRows][c] = 1;
  return p;
}

Picture Random(unsigned seed) {
  std::mt19937 random(seed);
  const Int16 values[] = {0, 0, 1, 1, 1, 2, -1};
  Picture p{"random " + std::to_string(seed), {}};
  for (int r = 0; r <= kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c)
      p.grid[r][c] = values[random() % 7];
  }
  return p;
}

std::vector<Picture> Pictures() {
  std::vector<Picture> pictures = {
      Filled("empty", [](int, int) { return false; }),
      Filled("full", [](int, int) { return true; }),
      Filled("dense, as the benchmark draws", [](int r, int c) { return (r + c) % 3 == 0; }),
      Filled("checkerboard: the most runs a line holds",
             [](int r, int c) { return (r + c) % 2 == 0; }),
      Filled("only the far ends", [](int r, int c) { return r == 0 || c == 0; }),
      Filled("only the near ends", [](int r, int c) { return r == 19 || c == 31; }),
      OddValues(),
  };
  for (unsigned seed : {1u, 2u, 3u, 4u})
    pictures.push_back(Random(seed));
  return pictures;
}

// Every case draws on a canvas of made-up pixels, so that a pixel drawn where none should be, or
// one left out, shows.
void CheckAgainstReference(Game& game, const Picture& picture, int stage, const std::string& set) {
  Surface& canvas = game.frmOpen.pctJob.get();
  canvas = PatternSheet(kCanvasWidth, kCanvasHeight, 7);
  const Surface expected =
      ReferenceAllClues(game.frmOpen.pctTile.get(), canvas, PictureOf(game, stage, set));
  DrawAllClues(game, stage, set);
  EXPECT_TRUE(canvas == expected) << picture.name << ", stage " << stage << " " << set;
}

// Each picture as stage 3 of the built-in set on the shipped tiles, and as stage 50 of the user's
// set on a sheet whose pixels all differ, so that a tile taken from the wrong place shows.
TEST(AllCluesTest, SameAsDrawingEveryLineTileByTile) {
  struct Case {
    const char* sheetName;
    bool shippedSheet;  // false: a sheet of made-up pixels
    int stage;
    const char* set;
  };
  const Case cases[] = {{"the shipped tiles", true, 3, "PD"},
                        {"a sheet whose pixels all differ", false, 50, "PD2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheetName);
    GameFixture f;
    Game& game = f.build();
    if (!c.shippedSheet) game.frmOpen.pctTile.get() = PatternSheet(120, 84, 3);
    ASSERT_FALSE(game.frmOpen.pctTile.get().empty());
    SolutionGrid& slot = std::string(c.set) == "PD" ? game.model.builtinPictures[c.stage - 1]
                                                    : game.model.customPictures[c.stage - 1];
    for (const Picture& p : Pictures()) {
      slot = p.grid;
      CheckAgainstReference(game, p, c.stage, c.set);
    }
  }
}

TEST(AllCluesTest, SameForStagesOutsideTheSetAndAnyOtherSetName) {
  GameFixture f;
  Game& game = f.build();
  game.frmOpen.pctTile.get() = PatternSheet(120, 84, 4);
  game.model.builtinPictures[0] = Random(5).grid;
  game.model.builtinPictures[49] = Random(6).grid;
  game.model.customPictures[0] = Random(7).grid;
  game.model.customPictures[49] = Random(8).grid;
  const Picture label{"clamped stage", {}};
  for (int stage : {-3, 0, 1, 50, 51, 200}) {
    for (const char* set : {"PD", "PD2", "anything else"})
      CheckAgainstReference(game, label, stage, set);
  }
}

// When the copies clip, as on a tile sheet smaller than the art, the blocks are drawn exactly as
// the clipped copies leave them.
TEST(AllCluesTest, SameWhereTheTileSheetIsTooSmallOrMissing) {
  GameFixture f;
  Game& game = f.build();
  game.model.builtinPictures[0] = Random(9).grid;
  for (const Surface& sheet : {PatternSheet(30, 84, 5), PatternSheet(120, 40, 6), Surface()}) {
    game.frmOpen.pctTile.get() = sheet;
    CheckAgainstReference(game, Picture{"small sheet", {}}, 1, "PD");
  }
}

}  // namespace
}  // namespace moza
