#include "render/clues.h"

#include <algorithm>
#include <array>

#include "game/game.h"
#include "render/board_canvas.h"
#include "render/geometry.h"

namespace moza {

namespace {

// One line of a picture, from its cell next to the grid outward.
struct PictureLine {
  std::array<Int16, kGridColumns> cells{};
  int length = 0;
};

PictureLine ColumnLine(const SolutionGrid& picture, int column) {
  PictureLine line;
  line.length = kGridRows;
  for (int i = 0; i < kGridRows; ++i)
    line.cells[i] = picture[kGridRows - 1 - i][column];
  return line;
}

PictureLine RowLine(const SolutionGrid& picture, int row) {
  PictureLine line;
  line.length = kGridColumns;
  for (int i = 0; i < kGridColumns; ++i)
    line.cells[i] = picture[row][kGridColumns - 1 - i];
  return line;
}

// The run lengths of a line, nearest the grid first. A line of n cells holds at most n / 2 runs,
// so the longer band's slot count is room for any line.
struct Runs {
  std::array<int, kRowClueSlots> lengths{};
  int count = 0;
};

Runs RunsOf(const PictureLine& line) {
  Runs runs;
  int run = 0;
  for (int i = 0; i <= line.length; ++i) {
    if (i < line.length && line.cells[i] == 1) {
      ++run;
      continue;
    }
    if (run != 0) runs.lengths[runs.count++] = run;
    run = 0;
  }
  return runs;
}

Point NumberTile(int n) {
  return Point{kCell * (n % kNumberTilesPerRow),
               kNumberTilesTop + kCell * (n / kNumberTilesPerRow)};
}

// The tile of clue slot `slot` (0 for slot 1, next to the grid): the runs, or a single 0 when
// there is none, then the clue background.
Point SlotTile(const Runs& runs, int slot) {
  if (runs.count == 0) return slot == 0 ? NumberTile(0) : kClueBackTile;
  if (slot < runs.count) return NumberTile(std::min(runs.lengths[slot], kLargestNumberTile));
  return kClueBackTile;
}

// Draws `slots` clue slots from slot 1 at `first`, `step` the way from one slot to the next.
void DrawClueLine(Game& game, const Runs& runs, int slots, Point first, Point step) {
  Surface& canvas = game.frmOpen.pctJob.get();
  for (int j = 0; j < slots; ++j) {
    DrawTile(game, canvas, SlotTile(runs, j), first.x + step.x * j, first.y + step.y * j,
             RasterOp::kCopy);
  }
}

}  // namespace

const SolutionGrid& PictureOf(const Game& game, int stage, const std::string& set) {
  const std::size_t index = static_cast<std::size_t>(std::clamp(stage, 1, kBuiltinStages) - 1);
  return set == "PD" ? game.model.builtinPictures[index] : game.model.customPictures[index];
}

void DrawClues(Game& game, int stage, const std::string& set, int column, int row) {
  const SolutionGrid& picture = PictureOf(game, stage, set);
  column = std::clamp(column, 0, kGridColumns - 1);
  row = std::clamp(row, 0, kGridRows - 1);
  DrawClueLine(game, RunsOf(ColumnLine(picture, column)), kColumnClueSlots,
               Point{kGridLeft + kCell * column, kGridTop - kCell}, Point{0, -kCell});
  DrawClueLine(game, RunsOf(RowLine(picture, row)), kRowClueSlots,
               Point{kGridLeft - kCell, kGridTop + kCell * row}, Point{-kCell, 0});
}

void DrawAllClues(Game& game, int stage, const std::string& set) {
  // Every slot of both bands gets the tile that drawing the clue of each column and each row in
  // turn leaves there; each band then goes onto the canvas as one block of tiles.
  const SolutionGrid& picture = PictureOf(game, stage, set);
  std::array<Point, kGridColumns * kColumnClueSlots> columnBand;  // row by row from the top
  for (int c = 0; c < kGridColumns; ++c) {
    const Runs runs = RunsOf(ColumnLine(picture, c));
    for (int slot = 0; slot < kColumnClueSlots; ++slot)
      columnBand[(kColumnClueSlots - 1 - slot) * kGridColumns + c] = SlotTile(runs, slot);
  }
  std::array<Point, kRowClueSlots * kGridRows> rowBand;  // row by row, each from the left edge
  for (int r = 0; r < kGridRows; ++r) {
    const Runs runs = RunsOf(RowLine(picture, r));
    for (int slot = 0; slot < kRowClueSlots; ++slot)
      rowBand[r * kRowClueSlots + (kRowClueSlots - 1 - slot)] = SlotTile(runs, slot);
  }
  Surface& canvas = game.frmOpen.pctJob.get();
  DrawTileBlock(game, canvas, columnBand.data(), kGridColumns, kColumnClueSlots, kGridLeft, 0);
  DrawTileBlock(game, canvas, rowBand.data(), kRowClueSlots, kGridRows, 0, kGridTop);
}

}  // namespace moza
