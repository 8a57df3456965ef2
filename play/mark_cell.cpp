// Marking cells on the board and the solve check.
#include <cmath>

#include "game/game.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"

namespace moza {

// Rounds with std::nearbyint, so in the default rounding mode 190.5 gives 190 and 191.5 gives 192.
int WholePixel(float position) {
  return static_cast<int>(std::nearbyint(position));
}

void MarkCell(Game& game, int button, float x, float y) {
  Model& m = game.model;
  FrmAction& w = game.frmAction;
  const std::size_t stage = static_cast<std::size_t>(m.playStage - 1);
  if (m.playStage < 1 || m.playStage > kStages) return;
  if (m.stageTable[stage].cleared == 1) return;

  // A press at x 200 gives 200 / 12 - 15 = 1, the first column, because the 12-pixel cells start
  // at x 192; rows count the same way from y 120.
  const int colNo = WholePixel(x) / kCell - 15;
  const int rowNo = WholePixel(y) / kCell - 9;
  if (colNo < 1 || rowNo < 1) return;
  // The board surface is exactly the canvas, so a press never lies beyond the last cell; a
  // position from outside it is ignored all the same.
  if (colNo > kGridColumns || rowNo > kGridRows) return;
  const int r = rowNo - 1;
  const int c = colNo - 1;
  Int16& cell = m.playerBoards[stage][r][c];

  // Left toggles a piece and turns a check or question mark into a piece; right turns a check into
  // a question mark and anything else into a check, so only left can empty a cell.
  if (button == kLeftButton) cell = cell == Piece ? Empty : Piece;
  if (button == kRightButton) cell = cell == Check ? Question : Check;
  if (button == kLeftButton || button == kRightButton) DrawBoardCell(game, r, c, cell);

  // CheckSolved only ever sets the flag, so it is cleared first.
  m.solvedFlag = 0;
  CheckSolved(game);
  if (m.solvedFlag == 1) {
    w.window.setCaption(kPlayCaptionSolved);
    for (Control* b : {&w.pctRef, &w.pct00, &w.pct0, &w.pct1, &w.pct11, &w.pctEnd}) {
      b->setEnabled(false);
    }
    PresentCanvas(game, w.window);
    BitBlt(w.pctJB.image, 0, 0, kCanvasWidth, kCanvasHeight, w.pctAction.image, 0, 0,
           RasterOp::kCopy);
    w.window.refresh(w.pctJB);
    w.tmrOk.setInterval(150);
  }
  PresentCanvas(game, w.window);
}

void CheckSolved(Game& game) {
  Model& m = game.model;
  if (m.playStage < 1 || m.playStage > kStages) return;
  const SolutionGrid& picture =
      m.playStage <= kBuiltinStages
          ? m.builtinPictures[static_cast<std::size_t>(m.playStage - 1)]
          : m.customPictures[static_cast<std::size_t>(m.playStage - kBuiltinStages - 1)];
  const BoardGrid& board = m.playerBoards[static_cast<std::size_t>(m.playStage - 1)];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c) {
      const Int16 p = picture[r][c];
      const Int16 b = board[r][c];
      // Only cells where either side is 1 matter, so checks and question marks count as blank.
      if ((p == 1 || b == 1) && p != b) return;
    }
  }
  m.solvedFlag = 1;
}

}  // namespace moza
