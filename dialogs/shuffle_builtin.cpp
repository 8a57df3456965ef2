// Shuffling the built-in stages: stages 2 to 49 get a new order and all progress starts over.
#include <cstddef>

#include "dialogs/options_dialog.h"
#include "dialogs/shuffle_steps.h"
#include "game/game.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"
#include "title/title_window.h"

namespace moza {

namespace {

constexpr int kExchangeSteps = 51;
constexpr int kHighestShuffledStage = kBuiltinStages - 1;  // stages 1 and 50 keep their pictures

void ExchangeBuiltinPictures(Game& game) {
  auto& pictures = game.model.builtinPictures;
  for (int step = 0; step < kExchangeSteps; ++step) {
    const int a = DrawShuffleStage(game.random, kHighestShuffledStage);
    const int b = DrawShuffleStage(game.random, kHighestShuffledStage);
    if (a == b) continue;  // an exchange with itself; the step still counts
    ExchangePictureCells(pictures[static_cast<std::size_t>(a - 1)],
                         pictures[static_cast<std::size_t>(b - 1)]);
  }
}

}  // namespace

void ShuffleBuiltinStages(Game& game) {
  const MessageAnswer answer =
      game.host.messageBox(MessageStyle::kQuestion, kShuffleBuiltinTitle, kShuffleBuiltinText);
  if (answer == MessageAnswer::kNo) return;

  Model& m = game.model;
  game.frmOption.window.setCaption(kWaitCaption);
  ExchangeBuiltinPictures(game);

  // Every stage in use starts over, the user stages too; their numbers stay.
  for (int i = 0; i <= m.lastStageRow && i <= kStages; ++i)
    m.stageTable[static_cast<std::size_t>(i)].cleared = 0;
  BeginSave(game);
  WriteStageTableFile(game);
  for (int i = 0; i < 4; ++i)
    game.frmOpen.pctBigS(i).setVisible(false);

  WriteGridFile(game, kBuiltinPicturesFile, m.builtinPictures, kBuiltinStages - 1);
  for (int i = 0; i < kBuiltinStages; ++i)
    EmptyBoardCells(m.playerBoards[static_cast<std::size_t>(i)]);
  // Stage 1 is the first uncleared stage now: the boards file keeps its board alone.
  SaveBoards(game);
  CommitSave(game);

  game.frmOption.window.setCaption(kOptionCaption);
}

}  // namespace moza
