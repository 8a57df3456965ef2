/*
 * Maps the editor's makeStage to its user picture and stage-table row, and tests a picture for a
 * filled cell.
 */
#include "make/edit_picture.h"

#include "game/game.h"

namespace moza {

SolutionGrid* ShownEditPicture(Game& game) {
  Model& m = game.model;
  if (m.makeStage < 1 || m.makeStage > kCustomStages) return nullptr;
  return &m.customPictures[static_cast<std::size_t>(m.makeStage - 1)];
}

bool IsPictureMade(const SolutionGrid& picture) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      if (picture[r][c] == 1) return true;
    }
  }
  return false;
}

StageRow& UserStageRow(Model& model, int k) {
  // Rows are indexed by stage number minus one: with 50 built-in stages, k = 1 (stage 51) gives
  // row 50.
  return model.stageTable[static_cast<std::size_t>(kBuiltinStages + k - 1)];
}

}  // namespace moza
