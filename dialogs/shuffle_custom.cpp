// Shuffling the user stages: the user stages from 52 on get a new order and their progress starts
// over; the built-in stages keep theirs.
#include <algorithm>
#include <cstddef>

#include "dialogs/options_dialog.h"
#include "dialogs/shuffle_steps.h"
#include "game/game.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"
#include "title/startup.h"
#include "title/title_window.h"

namespace moza {

namespace {

// Stage 100 keeps its picture, like stage 51: user stage 49 is the highest one drawn.
constexpr int kHighestShuffledUserStage = kCustomStages - 1;

void ExchangeCustomPictures(Game& game, int userStages) {
  auto& pictures = game.model.customPictures;
  const int highest = std::min(userStages, kHighestShuffledUserStage);
  for (int step = 0; step < userStages; ++step) {
    const int a = DrawShuffleStage(game.random, highest);
    const int b = DrawShuffleStage(game.random, highest);
    if (a == b) continue;  // an exchange with itself; the step still counts
    ExchangePictureCells(pictures[static_cast<std::size_t>(a - 1)],
                         pictures[static_cast<std::size_t>(b - 1)]);
  }
}

}  // namespace

void ShuffleCustomStages(Game& game) {
  Model& m = game.model;
  if (m.customShuffleOk == 0) {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kTooFewUserStagesText);
    return;
  }
  const MessageAnswer answer =
      game.host.messageBox(MessageStyle::kQuestion, kShuffleCustomTitle, kShuffleCustomText);
  if (answer == MessageAnswer::kNo) return;

  game.frmOption.window.setCaption(kWaitCaption);
  // lastStageRow is at most 100, so there are at most 51 user pictures, the spare one included.
  const int userStages = m.lastStageRow - (kBuiltinStages - 1);
  ExchangeCustomPictures(game, userStages);

  for (int i = kBuiltinStages; i <= m.lastStageRow && i <= kStages; ++i)
    m.stageTable[static_cast<std::size_t>(i)].cleared = 0;
  BeginSave(game);
  SaveStageTable(game);
  game.frmOpen.pctBigS(2).setVisible(false);
  game.frmOpen.pctBigS(3).setVisible(false);

  WriteGridFile(game, kCustomPicturesFile, m.customPictures, userStages - 1);
  WriteGridFile(game, kBoardsFile, m.playerBoards, kBuiltinStages - 1);
  CommitSave(game);
  for (int i = kBuiltinStages; i < kStages; ++i)
    EmptyBoardCells(m.playerBoards[static_cast<std::size_t>(i)]);

  game.frmOption.window.setCaption(kOptionCaption);
}

}  // namespace moza
