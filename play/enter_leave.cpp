// Entering play from the title window and leaving it again.
#include <algorithm>

#include "game/game.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/button_faces.h"
#include "render/clues.h"
#include "render/mode_window_layout.h"
#include "render/progress_marks.h"
#include "render/window_layout.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"
#include "title/startup.h"

namespace moza {

// Stages past kBuiltinStages map onto the PD2 set, numbered from 1 within it: playStage
// kBuiltinStages + 3 gives stageInSet 3. All other stages keep their number in the PD set.
void SetPictureSetFromPlayStage(Game& game) {
  Model& m = game.model;
  if (m.playStage > kBuiltinStages) {
    m.stageInSet = static_cast<Int16>(m.playStage - kBuiltinStages);
    m.pictureSet = "PD2";
  } else {
    m.stageInSet = m.playStage;
    m.pictureSet = "PD";
  }
}

void EnterPlayMode(Game& game) {
  Model& m = game.model;
  FrmAction& w = game.frmAction;
  // The title window shows the wait caption while the play window is laid out, loaded and drawn,
  // and gets its title caption back only after the windows have swapped.
  game.frmOpen.window.setCaption(kWaitCaption);

  const ModeWindowControls controls{w.window, w.pctBack, w.pctAction, w.pctRef, w.pct00,
                                    w.pct0,   w.pctPage, w.pct1,      w.pct11,  w.pctEnd};
  LayOutModeBackground(game, controls);
  PlaceControl(w.pctJB, kSnapshotLayout);
  PlaceModeControls(controls);
  PaintButtonFaces(game, "frmAction");

  LoadStageTable(game);
  // A stage table that is not the game's own (empty, or of 101 rows) still opens a real stage.
  m.playStage = static_cast<Int16>(std::clamp<int>(m.playStage, 1, kStages));
  LoadBoards(game);
  // Whether the custom file exists is checked once, before the built-in pictures load. That one
  // answer decides both whether the custom pictures load and whether a user stage may stay
  // selected.
  const bool customFile = DataFileExists(game, kCustomPicturesFile);
  LoadBuiltinPictures(game);
  if (customFile) LoadCustomPictures(game);
  // Without the user pictures, a first uncleared user stage opens as stage 50.
  if (m.playStage > kBuiltinStages && !customFile) m.playStage = kBuiltinStages;
  // This runs after the last change to playStage, so stageInSet and pictureSet match the stage
  // actually opened, and the clue and mark drawing below uses them.
  SetPictureSetFromPlayStage(game);

  DrawEmptyGrid(game);
  DrawPlayerBoard(game);
  DrawAllClues(game, m.stageInSet, m.pictureSet);
  // Copies the kCornerArea-sized top-left part of the title window's pctPp picture into its
  // pctJob.
  BitBlt(game.frmOpen.pctJob.get(), 0, 0, kCornerArea.width, kCornerArea.height,
         game.frmOpen.pctPp.get(), 0, 0, RasterOp::kCopy);
  DrawProgressMarks(game, m.stageInSet);
  PresentCanvas(game, w.window);
  DrawCurrentMark(game, "frmAction");
  DrawStagePlate(game, "frmAction", m.playStage);
  // The play window is shown before the title window is hidden, so one of the two is visible
  // throughout.
  w.window.setVisible(true);
  game.frmOpen.window.setVisible(false);
  game.frmOpen.window.setCaption(kTitleCaption);
}

void LeavePlayMode(Game& game) {
  // The stage table and boards are written between BeginSave and CommitSave. The windows then swap
  // back, again showing the title window before hiding the play window.
  BeginSave(game);
  SaveStageTable(game);
  SaveBoards(game);
  CommitSave(game);
  game.frmOpen.window.setVisible(true);
  game.frmAction.window.setVisible(false);
}

}  // namespace moza
