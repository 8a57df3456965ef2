/*
 * Draws the corner panel's progress pyramid, the current-stage star and the stage plate. The pen
 * position kept in the model links the calls: DrawProgressMarks leaves it at the last mark, and
 * DrawCurrentMark then draws its star there.
 */
#include "render/progress_marks.h"

#include <algorithm>

#include "game/game.h"
#include "render/board_canvas.h"

namespace moza {

Point ProgressMarkPlace(int i) {
  int row = 0;
  int first = 1;
  // Row k from the bottom holds 13 - 2k marks.
  while (row < kPyramidRows - 1 && i >= first + (13 - 2 * row)) {
    first += 13 - 2 * row;
    ++row;
  }
  // Example: mark 14 passes row 0, which holds marks 1 to 13, so first is 14 and row is 1, giving
  // (18 + 12, 90 - 12) = (30, 78).
  return Point{kPyramidLeftX + kCell * row + kCell * (i - first), kPyramidBottomY - kCell * row};
}

void DrawProgressMarks(Game& game, int n) {
  Model& m = game.model;
  for (int i = 1; i <= n; ++i) {
    // Marks past 49 leave the pen where mark 49 put it, so they draw again on that place.
    if (i <= kPyramidMarks) {
      const Point at = ProgressMarkPlace(i);
      m.penX = static_cast<Int16>(at.x);
      m.penY = static_cast<Int16>(at.y);
    }
    DrawMaskedTile(game, game.frmOpen.pctJob.get(), kProgressStarTile, kStarMaskTile, m.penX,
                   m.penY);
  }
}

void DrawCurrentMark(Game& game, const std::string& windowName) {
  Model& m = game.model;
  // Stages from 51 take the custom star, stages below it the built-in one.
  const Point star = m.playStage >= 51 ? kCustomCurrentStarTile : kCurrentStarTile;
  Control* board = nullptr;
  bool wholePyramid = false;
  if (windowName == "frmAction") {
    board = &game.frmAction.pctAction;
    wholePyramid = m.playStage == 50 || m.playStage == 100;
  } else if (windowName == "frmMake") {
    board = &game.frmMake.pctAction;
    wholePyramid = m.makeStage == 50;
  }
  // Any other window name draws nothing and refreshes nothing.
  if (board == nullptr) return;

  DrawMaskedTile(game, board->image, star, kStarMaskTile, m.penX, m.penY);
  // On play stage 50 or 100, or make stage 50, the star covers all seven rows, 13 tiles wide at
  // the bottom down to one at the top.
  if (wholePyramid) {
    for (int k = 0; k < kPyramidRows; ++k) {
      m.penY = static_cast<Int16>(kPyramidBottomY - kCell * k);
      for (m.penX = static_cast<Int16>(kPyramidLeftX + kCell * k);
           m.penX <= kPyramidRightX - kCell * k; m.penX = static_cast<Int16>(m.penX + kCell)) {
        DrawMaskedTile(game, board->image, star, kStarMaskTile, m.penX, m.penY);
      }
    }
    // The walk leaves the pen one step past the last row and column: (102, 6).
    m.penY = static_cast<Int16>(m.penY - kCell);
  }
  board->owner().refresh(*board);
}

void DrawStagePlate(Game& game, const std::string& windowName, int n) {
  Control* page = nullptr;
  if (windowName == "frmAction") page = &game.frmAction.pctPage;
  if (windowName == "frmMake") page = &game.frmMake.pctPage;
  if (page == nullptr) return;
  // Stage 23 gives column 2 and row 2, so the plate is copied from (168, 72).
  const int column = (n - 1) % kPlatesPerRow;
  const int row = (n - 1) / kPlatesPerRow;
  // A stage outside 1..100 has no plate: the copy would fall off the sheet.
  if (n >= 1 && n <= kStages) {
    BitBlt(page->image, 0, 0, kPlateWidth, kPlateHeight, game.frmOpen.pctPNo.get(),
           kPlateWidth * column, kPlateHeight * row, RasterOp::kCopy);
  }
  page->owner().refresh(*page);
}

}  // namespace moza
