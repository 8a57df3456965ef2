// The title window's handlers.
#include "game/event_wiring.h"
#include "game/game.h"
#include "render/button_faces.h"
#include "title/medals.h"
#include "title/title_window.h"

namespace moza {

void WireTitleWindow(Game& game) {
  FrmOpen& open = game.frmOpen;
  WireButtonFace(game, open.pctCStart, "frmOpen", "Start");
  WireButtonFace(game, open.pctCOption, "frmOpen", "Option");
  WireButtonFace(game, open.pctCMake, "frmOpen", "Make");
  WireButtonFace(game, open.pctCHelp, "frmOpen", "Help");
  WireButtonFace(game, open.pctCEnd, "frmOpen", "End");

  // End and the close box end the program at once, saving nothing.
  open.pctCEnd.events.click = [&game] { EndProgram(game.host); };
  open.window.onQueryUnload = [&game]() -> bool { EndProgram(game.host); };

  // The store reports its reading as dots on the caption, and each saved stage table as the
  // medals it earns.
  game.storeReports.partLoaded = [&game] {
    game.frmOpen.window.setCaption(game.frmOpen.window.caption() + kLoadingDot);
  };
  game.storeReports.stageTableSaved = [&game] { DeriveMedalsAgain(game); };
}

}  // namespace moza
