// Opening the options dialog.
#include "dialogs/options_dialog.h"
#include "game/game.h"
#include "render/geometry.h"
#include "render/window_layout.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"
#include "title/title_window.h"

namespace moza {

namespace {

// The user-stage shuffle needs three user stages or more: a lastStageRow of 52 or more.
constexpr int kFewestUserStagesToShuffle = 3;
constexpr int kLowestLastRowToShuffle = kBuiltinStages - 1 + kFewestUserStagesToShuffle;

void CopyUpFace(Control& button, const Surface& sheet, const Face& face) {
  BitBlt(button.image, 0, 0, face.width, face.height, sheet, 0, face.y, RasterOp::kCopy);
}

void LayOutAndPaint(Game& game) {
  FrmOption& dialog = game.frmOption;
  const FrmOpen& open = game.frmOpen;
  SizeAndCenterWindow(game, dialog.window, kOptionClientWidth, kOptionClientHeight);
  PlaceControl(dialog.pctOpBack, kOptionBackLayout);
  PlaceControl(dialog.pctOpS1, kShuffleBuiltinLayout);
  PlaceControl(dialog.pctOpS2, kShuffleCustomLayout);
  PlaceControl(dialog.pctOpOk, kOptionOkLayout);
  BitBlt(dialog.pctOpBack.image, 0, 0, kOptionBackLayout.width, kOptionBackLayout.height,
         open.pctOpback.get(), 0, 0, RasterOp::kCopy);
  // Nothing is refreshed: the pictures show when the dialog is shown.
  CopyUpFace(dialog.pctOpS1, open.pctOpBut.get(), kShuffleBuiltinFace);
  CopyUpFace(dialog.pctOpS2, open.pctOpBut.get(), kShuffleCustomFace);
  CopyUpFace(dialog.pctOpOk, open.pctOpBut.get(), kOkFace);
}

// Reads the whole model afresh, so that either shuffle can rewrite the files from memory.
void LoadWholeModel(Game& game) {
  LoadStageTable(game);
  LoadBoards(game);
  LoadBuiltinPictures(game);
  // Without the user pictures file the user pictures in memory and makeStage stay as they are.
  if (DataFileExists(game, kCustomPicturesFile)) LoadCustomPictures(game);
}

}  // namespace

void OpenOptions(Game& game) {
  FrmOption& dialog = game.frmOption;
  Window& title = game.frmOpen.window;
  // A dialog not loaded (never opened, or closed by its frame) comes back as designed.
  if (!dialog.window.loaded) dialog.resetToDesign();

  title.setCaption(kWaitCaption);
  LayOutAndPaint(game);
  LoadWholeModel(game);
  game.model.customShuffleOk = game.model.lastStageRow < kLowestLastRowToShuffle ? 0 : 1;
  dialog.pctOpS1.setVisible(true);
  dialog.pctOpS2.setVisible(true);
  // The title caption comes back before the dialog shows, the loading done.
  title.setCaption(kTitleCaption);
  game.host.showModal(dialog.window);
}

}  // namespace moza
