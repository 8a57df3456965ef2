// Opening the editor from the title window.
#include "game/game.h"
#include "make/make_mode.h"
#include "render/board_canvas.h"
#include "render/button_faces.h"
#include "render/clues.h"
#include "render/mode_window_layout.h"
#include "render/progress_marks.h"
#include "render/window_layout.h"
#include "store/grid_files.h"
#include "store/stage_table.h"

namespace moza {

void EnterMakeMode(Game& game) {
  Model& m = game.model;
  FrmMake& w = game.frmMake;
  // The wait caption shows while files load; both the locked return and the normal end put the
  // title caption back.
  game.frmOpen.window.setCaption(kWaitCaption);

  // The lock check below reads stageTable, so the table is loaded before it.
  LoadStageTable(game);
  // The editor opens only once the last built-in stage is cleared.
  if (m.stageTable[kBuiltinStages - 1].cleared == 0) {
    game.host.messageBox(MessageStyle::kPlain, kMakeLockedTitle, kMakeLockedText);
    game.frmOpen.window.setCaption(kTitleCaption);
    return;
  }

  const ModeWindowControls controls{w.window, w.pctBack, w.pctAction, w.pctRef, w.pct00,
                                    w.pct0,   w.pctPage, w.pct1,      w.pct11,  w.pctEnd};
  LayOutModeBackground(game, controls);
  PlaceModeControls(controls);
  PaintButtonFaces(game, "frmMake");

  DrawBoardBackground(game);
  LoadCustomPictures(game);  // sets makeStage to the first free user stage
  // These draws come after LoadCustomPictures because they use makeStage; the plate shows it as
  // makeStage + kBuiltinStages, so user stage 3 shows as 53.
  DrawEditGrid(game);
  DrawAllClues(game, m.makeStage, "PD2");
  DrawStagePlate(game, "frmMake", m.makeStage + kBuiltinStages);
  BitBlt(game.frmOpen.pctJob.get(), 0, 0, kCornerArea.width, kCornerArea.height,
         game.frmOpen.pctPp.get(), 0, 0, RasterOp::kCopy);
  DrawProgressMarks(game, m.makeStage);
  PresentCanvas(game, w.window);
  DrawCurrentMark(game, "frmMake");

  // The editor is shown before the title is hidden, and the title caption is restored last, for
  // the title's next showing.
  w.window.setVisible(true);
  game.frmOpen.window.setVisible(false);
  game.frmOpen.window.setCaption(kTitleCaption);
}

}  // namespace moza
