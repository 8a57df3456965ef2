// The options dialog's and the help window's handlers, and the title window's buttons that open
// them.
#include "dialogs/help_dialog.h"
#include "dialogs/options_dialog.h"
#include "game/event_wiring.h"
#include "game/game.h"
#include "render/button_faces.h"

namespace moza {

// Each lambda captures game by reference, so game must outlive these controls; the title window's
// options button goes through OpenOptions, which lays out the dialog, reloads the model and shows
// it modally.
void WireOptionWindow(Game& game) {
  FrmOption& w = game.frmOption;
  game.frmOpen.pctCOption.events.click = [&game] { OpenOptions(game); };

  WireButtonFace(game, w.pctOpS1, "frmOption", "OpS1");
  WireButtonFace(game, w.pctOpS2, "frmOption", "OpS2");
  WireButtonFace(game, w.pctOpOk, "frmOption", "OpOk");
  w.pctOpS1.events.click = [&game] { ShuffleBuiltinStages(game); };
  w.pctOpS2.events.click = [&game] { ShuffleCustomStages(game); };
  w.pctOpOk.events.click = [&game] { game.frmOption.window.setVisible(false); };
  // Unloading the dialog, as by its frame, enables the title window again.
  w.window.onUnload = [&game] { game.frmOpen.window.setEnabled(true); };
}

void WireHelpWindow(Game& game) {
  FrmHelp& w = game.frmHelp;
  game.frmOpen.pctCHelp.events.click = [&game] { OpenHelp(game); };

  WireButtonFace(game, w.pctHeOk, "frmHelp", "HeOk");
  w.pctHeOk.events.click = [&game] { game.frmHelp.window.setVisible(false); };
  // Every mouse press on the help page goes to ExportAnswers, which acts only on a right press on
  // the note mark.
  w.pctHeBack.events.mouseDown = [&game](const MouseArgs& a) {
    ExportAnswers(game, a.button, a.x, a.y);
  };
  w.window.onUnload = [&game] { game.frmOpen.window.setEnabled(true); };
}

}  // namespace moza
