// Painting single cells of the shown user picture with the mouse.
#include "game/game.h"
#include "make/edit_picture.h"
#include "make/make_mode.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/clues.h"

namespace moza {

void PaintEditCell(Game& game, int button, float x, float y) {
  SolutionGrid* picture = ShownEditPicture(game);
  if (picture == nullptr) return;
  // A held button drags the pointer anywhere on the screen; a position farther off than a whole
  // canvas can never be a cell (and would not even make a whole number).
  if (!(x > -kCanvasWidth && x < 2 * kCanvasWidth && y > -kCanvasHeight && y < 2 * kCanvasHeight)) {
    return;
  }
  // Cut toward zero: a position just left of or above the surface still lies outside the grid.
  const int c = WholePixel(x) / kCell - kRowClueSlots;
  const int r = WholePixel(y) / kCell - kColumnClueSlots;
  if (c < 0 || r < 0 || c >= kGridColumns || r >= kGridRows) return;

  const Int16 value = button == kLeftButton ? 1 : 0;
  (*picture)[r][c] = value;
  DrawPictureCell(game, r, c, value);
  DrawClues(game, game.model.makeStage, "PD2", c, r);
  PresentCanvas(game, game.frmMake.window);
}

}  // namespace moza
