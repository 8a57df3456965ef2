// Emptying the whole shown user picture.
#include "game/game.h"
#include "make/edit_picture.h"
#include "make/make_mode.h"
#include "render/board_canvas.h"
#include "render/clues.h"

namespace moza {

void ClearEditPicture(Game& game) {
  SolutionGrid* picture = ShownEditPicture(game);
  if (picture == nullptr) return;
  if (game.host.messageBox(MessageStyle::kQuestion, kClearPictureTitle, kClearPictureText) !=
      MessageAnswer::kYes) {
    return;
  }
  // The stage keeps its stage-table number: whether it is still made is decided at the save.
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      (*picture)[r][c] = 0;
  }
  DrawBoardBackground(game);
  DrawAllClues(game, game.model.makeStage, "PD2");
  PresentCanvas(game, game.frmMake.window);
}

}  // namespace moza
