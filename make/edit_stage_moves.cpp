// Moving between user stages: through the made ones and at most one free stage beyond them.
#include "game/game.h"
#include "make/edit_picture.h"
#include "make/make_mode.h"
#include "render/board_canvas.h"
#include "render/clues.h"
#include "render/progress_marks.h"

namespace moza {

namespace {

// The user stage that a move aimed at `target` shows.
int LandingStage(Model& m, int target) {
  if (target < 1) return 1;
  if (target > kCustomStages) target = kCustomStages;
  if (UserStageRow(m, target).stageNo != 0) return target;
  // An unmade target gives the stage just above the nearest made one below it.
  for (int k = target - 1; k >= 1; --k) {
    if (UserStageRow(m, k).stageNo != 0) return k + 1;
  }
  return 1;
}

void RedrawEditStage(Game& game) {
  const Model& m = game.model;
  DrawBoardBackground(game);
  DrawEditGrid(game);
  DrawAllClues(game, m.makeStage, "PD2");
  DrawStagePlate(game, "frmMake", m.makeStage + kBuiltinStages);
  // Only adds stars: those of higher stages seen earlier in the visit stay on the panel.
  DrawProgressMarks(game, m.makeStage);
  PresentCanvas(game, game.frmMake.window);
  DrawCurrentMark(game, "frmMake");
}

}  // namespace

void NoteEditStageMade(Game& game) {
  Model& m = game.model;
  const SolutionGrid* picture = ShownEditPicture(game);
  if (picture == nullptr || !IsPictureMade(*picture)) return;
  UserStageRow(m, m.makeStage).stageNo = static_cast<Int16>(m.makeStage + kBuiltinStages);
}

void MoveEditStage(Game& game, int step) {
  Model& m = game.model;
  m.makeStage = static_cast<Int16>(LandingStage(m, m.makeStage + step));
  RedrawEditStage(game);
}

}  // namespace moza
