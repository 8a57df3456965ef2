// The blinking of a solved board, one frame per tick of tmrOk.
#include "game/game.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/geometry.h"

namespace moza {

namespace {

constexpr int kBlinkFrames = 21;  // the 22nd tick ends the animation

}  // namespace

void BlinkClear(Game& game) {
  Model& m = game.model;
  FrmAction& w = game.frmAction;
  if (m.blinkCount >= kBlinkFrames) {
    m.blinkCount = 0;
    w.tmrOk.setInterval(0);
    for (Control* b : {&w.pctRef, &w.pct00, &w.pct0, &w.pct1, &w.pct11, &w.pctEnd}) {
      b->setEnabled(true);
    }
    w.window.setCaption(kPlayCaption);
    MovePlayStage(game, +1);
    PresentCanvas(game, w.window);
    return;
  }
  ++m.blinkCount;
  if (m.blinkCount % 2 == 0) {
    BitBlt(w.pctAction.image, 0, 0, kCanvasWidth, kCanvasHeight, w.pctJB.image, 0, 0,
           RasterOp::kCopy);
    w.window.refresh(w.pctAction);
  } else {
    DrawEmptyGrid(game);
    PresentCanvas(game, w.window);
  }
}

}  // namespace moza
