// Emptying the shown stage's board after the player confirms.
#include "game/game.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/clues.h"
#include "title/startup.h"

namespace moza {

namespace {

constexpr char kClearedRestartText[] = "クリアした面は 【 りすたーと 】 できないよ。";
constexpr char kConfirmTitle[] = "モザリム - くりあ";
constexpr char kConfirmText[] = "本当にいいの？";

}  // namespace

// A cleared stage is refused with a notice, and any answer but Yes to the question leaves the
// board as it is.
void RestartStage(Game& game) {
  Model& m = game.model;
  if (m.playStage < 1 || m.playStage > kStages) return;
  const std::size_t index = static_cast<std::size_t>(m.playStage - 1);
  if (m.stageTable[index].cleared == 1) {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kClearedRestartText);
    return;
  }
  if (game.host.messageBox(MessageStyle::kQuestion, kConfirmTitle, kConfirmText) !=
      MessageAnswer::kYes) {
    return;
  }
  // Every cell goes back to Empty, marks included, so the canvas only needs an empty grid and the
  // clues.
  BoardGrid& board = m.playerBoards[index];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      board[r][c] = Empty;
  }
  DrawEmptyGrid(game);
  // This must run before DrawAllClues, because its arguments stageInSet and pictureSet come from
  // here.
  SetPictureSetFromPlayStage(game);
  DrawAllClues(game, m.stageInSet, m.pictureSet);
  PresentCanvas(game, game.frmAction.window);
}

}  // namespace moza
