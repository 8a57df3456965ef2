// Saving the user pictures and leaving the editor.
#include <string>

#include "game/game.h"
#include "make/edit_picture.h"
#include "make/make_mode.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"
#include "title/startup.h"

namespace moza {

namespace {

// The gap message for the first user stage that is not made, its number after a blank.
std::string GapText(int stageNo) {
  return " " + std::to_string(stageNo) + kGapTextAfterNumber;
}

}  // namespace

void SaveCustomPictures(Game& game) {
  Model& m = game.model;
  m.saveRefused = 0;
  int count = 0;
  for (int k = 0; k < kCustomStages; ++k) {
    if (!IsPictureMade(m.customPictures[static_cast<std::size_t>(k)])) continue;
    ++count;
    // The made pictures must run from stage 51 on: the first gap is stage count + 50.
    if (count != k + 1) {
      game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle,
                           GapText(count + kBuiltinStages));
      m.saveRefused = 1;
      return;
    }
  }
  if (count == 0) {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kNoPictureMadeText);
    m.saveRefused = 1;
    return;
  }

  WriteGridFile(game, kCustomPicturesFile, m.customPictures, count - 1);
  m.lastStageRow = static_cast<Int16>(kBuiltinStages - 1 + count);
  for (int k = 1; k <= count; ++k)
    UserStageRow(m, k).stageNo = static_cast<Int16>(kBuiltinStages + k);
  // Stages after the last made one leave the table, the spare row included.
  for (int i = kBuiltinStages + count; i <= kStages; ++i)
    m.stageTable[static_cast<std::size_t>(i)].stageNo = 0;
}

void LeaveMakeMode(Game& game) {
  BeginSave(game);
  SaveCustomPictures(game);
  if (game.model.saveRefused == 1) {
    DropSave(game);  // refused before anything was written
    return;
  }
  SaveStageTable(game);
  CommitSave(game);
  game.frmOpen.window.setVisible(true);
  game.frmMake.window.setVisible(false);
}

}  // namespace moza
