// The editor window's handlers, and the title window's Make button that opens it.
#include <utility>

#include "game/event_wiring.h"
#include "game/game.h"
#include "make/make_mode.h"
#include "play/play_mode.h"
#include "render/button_faces.h"
#include "title/startup.h"

namespace moza {

void WireMakeWindow(Game& game) {
  FrmMake& w = game.frmMake;
  game.frmOpen.pctCMake.events.click = [&game] { EnterMakeMode(game); };

  WireButtonFace(game, w.pctRef, "frmMake", "Ref");
  WireButtonFace(game, w.pct00, "frmMake", "00");
  WireButtonFace(game, w.pct0, "frmMake", "0");
  WireButtonFace(game, w.pct1, "frmMake", "1");
  WireButtonFace(game, w.pct11, "frmMake", "11");
  WireButtonFace(game, w.pctEnd, "frmMake", "End");
  w.pctRef.events.click = [&game] { ClearEditPicture(game); };
  for (auto [button, step] : {std::pair{&w.pct00, -10}, std::pair{&w.pct0, -1},
                              std::pair{&w.pct1, +1}, std::pair{&w.pct11, +10}}) {
    button->events.click = [&game, step] {
      NoteEditStageMade(game);
      MoveEditStage(game, step);
    };
  }
  w.pctEnd.events.click = [&game] { LeaveMakeMode(game); };

  // A press paints with any button; a drag paints only with the left or the right button alone.
  w.pctAction.events.mouseDown = [&game](const MouseArgs& a) {
    PaintEditCell(game, a.button, a.x, a.y);
  };
  w.pctAction.events.mouseMove = [&game](const MouseArgs& a) {
    if (a.button == kLeftButton || a.button == kRightButton) {
      PaintEditCell(game, a.button, a.x, a.y);
    }
  };

  w.window.onQueryUnload = [&game] {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kUseEndButtonText);
    return true;
  };
}

}  // namespace moza
