#include "title/medals.h"

#include "game/game.h"

namespace moza {

namespace {

// The stage-table row that each medal stands for: stages 24, 50, 74 and 100.
constexpr int kMedalRows[4] = {23, 49, 73, 99};

}  // namespace

void ShowEarnedMedals(Game& game) {
  for (int i = 0; i < 4; ++i) {
    if (game.model.stageTable[kMedalRows[i]].cleared != 1) return;
    game.frmOpen.pctBigS(i).setVisible(true);
  }
}

void DeriveMedalsAgain(Game& game) {
  for (int i = 0; i < 4; ++i)
    game.frmOpen.pctBigS(i).setVisible(false);
  ShowEarnedMedals(game);
}

}  // namespace moza
