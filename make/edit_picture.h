// The user picture that the editor shows, and whether a picture counts as made.
#pragma once

#include "store/model.h"

namespace moza {

struct Game;

// The picture of user stage makeStage, or nullptr while makeStage is not a user stage (1..50).
SolutionGrid* ShownEditPicture(Game& game);

// A picture is made when one of its 640 cells holds 1; the spare values do not count.
bool IsPictureMade(const SolutionGrid& picture);

// The stage-table row of user stage k (1..50): its stageNo marks the stage as made.
StageRow& UserStageRow(Model& model, int k);

}  // namespace moza
