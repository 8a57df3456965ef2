// Opening the help window.
#include "dialogs/help_dialog.h"
#include "game/game.h"
#include "render/geometry.h"
#include "render/window_layout.h"

namespace moza {

void OpenHelp(Game& game) {
  FrmHelp& help = game.frmHelp;
  const FrmOpen& open = game.frmOpen;
  // Laid out and painted at every opening, so it always opens centred with its button up.
  SizeAndCenterWindow(game, help.window, kHelpClientWidth, kHelpClientHeight);
  PlaceControl(help.pctHeBack, kHelpPageLayout);
  PlaceControl(help.pctHeOk, kHelpOkLayout);
  BitBlt(help.pctHeBack.image, 0, 0, kHelpPageLayout.width, kHelpPageLayout.height,
         open.pctHeBack.get(), 0, 0, RasterOp::kCopy);
  BitBlt(help.pctHeOk.image, 0, 0, kOkFace.width, kOkFace.height, open.pctOpBut.get(), 0, kOkFace.y,
         RasterOp::kCopy);
  game.host.showModal(help.window);
}

}  // namespace moza
