// Moving between stages under the progress rules.
#include "game/game.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/clues.h"
#include "render/progress_marks.h"
#include "title/startup.h"

namespace moza {

namespace {

constexpr char kStage100Title[] = "モザリム - すぺしゃる ・ さんくす！";
constexpr char kStage100Text[] =
    "★☆★ ここまで遊んでくれるなんて…！ ( T-T ) ほんとうにありがとう ( ^o^ )／ ★☆★\r\r"
    "ここまで来てくれたあなたへ、【 へるぷ 】 のひみつを教えちゃう！\r"
    "【 へるぷ 】 の中にある ‘ 注） ’ を右クリックしてみよう。";
constexpr char kStage50Title[] = "モザリム - れっつ ・ とらい！";
constexpr char kStage50Text[] =
    "★☆★ ＼( ^o^ )／全面クリアおめでとう！＼( ^_^ )／ ★☆★\r\r"
    "さあ、こんどは自分で面を作っちゃおう！ 【 めいく 】 モード解禁！！";

// Stages count from 1, and there is no range check, so callers pass 1..kStages.
StageRow& RowOf(Model& m, int stage) {
  return m.stageTable[static_cast<std::size_t>(stage - 1)];
}

// The picture set is set before the clues are drawn from it, and the progress marks are drawn
// after the canvas is presented.
void RedrawPlayStage(Game& game) {
  Model& m = game.model;
  DrawEmptyGrid(game);
  DrawPlayerBoard(game);
  SetPictureSetFromPlayStage(game);
  DrawAllClues(game, m.stageInSet, m.pictureSet);
  DrawStagePlate(game, "frmAction", m.playStage);
  PresentCanvas(game, game.frmAction.window);
  DrawProgressMarks(game, m.stageInSet);
  DrawCurrentMark(game, "frmAction");
}

}  // namespace

void MovePlayStage(Game& game, int delta) {
  Model& m = game.model;
  int target = m.playStage + delta;
  // Any target at or below 1, such as stage 5 moved back ten, lands on stage 1.
  if (target <= 1) {
    m.playStage = 1;
    RedrawPlayStage(game);
    return;
  }
  // A solved move past the last stage marks that stage cleared, shows the closing notice and
  // leaves play mode.
  if (m.solvedFlag == 1 && target == kStages + 1) {
    game.host.messageBox(MessageStyle::kPlain, kStage100Title, kStage100Text);
    RowOf(m, kStages).cleared = 1;
    m.solvedFlag = 0;
    LeavePlayMode(game);
    return;
  }
  if (target > kStages) target = kStages;

  if (RowOf(m, target).cleared == 1) {
    m.playStage = static_cast<Int16>(target);
  } else if (m.solvedFlag == 1) {
    // The stage before the target has just been solved.
    RowOf(m, target - 1).cleared = 1;
    m.solvedFlag = 0;
    if (target == kBuiltinStages + 1) {
      game.host.messageBox(MessageStyle::kPlain, kStage50Title, kStage50Text);
      LeavePlayMode(game);
      return;
    }
    // A user stage counts as made when its row's stageNo equals its number; moving onto one that
    // is not made stays on the stage before.
    const bool made = RowOf(m, target).stageNo == target;
    m.playStage = static_cast<Int16>(target > kBuiltinStages && !made ? target - 1 : target);
  } else {
    // The first stage after the highest cleared stage below the target, stepping back over user
    // stages that are not made.
    int shown = 1;
    // Example: for target 8 with stages 1 to 3 cleared and 4 to 7 not, the scan finds stage 3 at i
    // = 2 and shows stage 4; with none cleared it stays at 1.
    for (int i = target - 2; i >= 0; --i) {
      if (m.stageTable[static_cast<std::size_t>(i)].cleared != 1) continue;
      shown = i + 2;
      if (i >= kBuiltinStages - 1) {
        while (shown > 1 && RowOf(m, shown).stageNo == 0)
          --shown;
      }
      break;
    }
    m.playStage = static_cast<Int16>(shown);
  }
  RedrawPlayStage(game);
}

}  // namespace moza
