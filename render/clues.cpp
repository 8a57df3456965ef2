#include "render/clues.h"

#include <algorithm>

#include "game/game.h"
#include "render/board_canvas.h"
#include "render/geometry.h"

namespace moza {

namespace {

// Run lengths of a line whose last cell stands next to the grid, from that end outward.
std::vector<int> RunsFromTheGridEnd(const std::vector<Int16>& line) {
  std::vector<int> runs;
  int run = 0;
  for (auto it = line.rbegin(); it != line.rend(); ++it) {
    if (*it == 1) {
      ++run;
      continue;
    }
    if (run != 0) runs.push_back(run);
    run = 0;
  }
  if (run != 0) runs.push_back(run);
  return runs;
}

Point NumberTile(int n) {
  return Point{kCell * (n % kNumberTilesPerRow),
               kNumberTilesTop + kCell * (n / kNumberTilesPerRow)};
}

// Draws `slots` clue slots: the runs (or a single 0) nearest the grid first, then the clue
// background. `first` is slot 1, next to the grid, and `step` the way from one slot to the next.
void DrawClueLine(Game& game, const std::vector<int>& runs, int slots, Point first, Point step) {
  Surface& canvas = game.frmOpen.pctJob.get();
  const std::vector<int> shown = runs.empty() ? std::vector<int>{0} : runs;
  for (int j = 0; j < slots; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    const Point tile =
        k < shown.size() ? NumberTile(std::min(shown[k], kLargestNumberTile)) : kClueBackTile;
    DrawTile(game, canvas, tile, first.x + step.x * j, first.y + step.y * j, RasterOp::kCopy);
  }
}

}  // namespace

std::vector<int> ColumnClue(const SolutionGrid& picture, int column) {
  std::vector<Int16> line;
  for (int r = 0; r < kGridRows; ++r)
    line.push_back(picture[r][column]);
  return RunsFromTheGridEnd(line);
}

std::vector<int> RowClue(const SolutionGrid& picture, int row) {
  std::vector<Int16> line;
  for (int c = 0; c < kGridColumns; ++c)
    line.push_back(picture[row][c]);
  return RunsFromTheGridEnd(line);
}

const SolutionGrid& PictureOf(const Game& game, int stage, const std::string& set) {
  const std::size_t index = static_cast<std::size_t>(std::clamp(stage, 1, kBuiltinStages) - 1);
  return set == "PD" ? game.model.builtinPictures[index] : game.model.customPictures[index];
}

void DrawClues(Game& game, int stage, const std::string& set, int column, int row) {
  const SolutionGrid& picture = PictureOf(game, stage, set);
  column = std::clamp(column, 0, kGridColumns - 1);
  row = std::clamp(row, 0, kGridRows - 1);
  DrawClueLine(game, ColumnClue(picture, column), kColumnClueSlots,
               Point{kGridLeft + kCell * column, kGridTop - kCell}, Point{0, -kCell});
  DrawClueLine(game, RowClue(picture, row), kRowClueSlots,
               Point{kGridLeft - kCell, kGridTop + kCell * row}, Point{-kCell, 0});
}

void DrawAllClues(Game& game, int stage, const std::string& set) {
  for (int c = 0; c < kGridColumns; ++c)
    DrawClues(game, stage, set, c, 0);
  for (int r = 0; r < kGridRows; ++r)
    DrawClues(game, stage, set, 0, r);
}

}  // namespace moza
