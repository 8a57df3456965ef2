// The play window's handlers.
#include "game/event_wiring.h"
#include "game/game.h"
#include "play/play_mode.h"
#include "render/button_faces.h"
#include "title/startup.h"

namespace moza {

// Every handler captures game by reference, so game must outlive the windows that call them.
void WirePlayWindow(Game& game) {
  FrmAction& w = game.frmAction;
  game.frmOpen.pctCStart.events.click = [&game] { EnterPlayMode(game); };

  // WireButtonFace only sets MouseDown and MouseUp for the pressed and up faces; each button's
  // Click is set below and does the action.
  WireButtonFace(game, w.pctRef, "frmAction", "Ref");
  WireButtonFace(game, w.pct00, "frmAction", "00");
  WireButtonFace(game, w.pct0, "frmAction", "0");
  WireButtonFace(game, w.pct1, "frmAction", "1");
  WireButtonFace(game, w.pct11, "frmAction", "11");
  WireButtonFace(game, w.pctEnd, "frmAction", "End");
  w.pctRef.events.click = [&game] { RestartStage(game); };
  w.pct00.events.click = [&game] { MovePlayStage(game, -10); };
  w.pct0.events.click = [&game] { MovePlayStage(game, -1); };
  w.pct1.events.click = [&game] { MovePlayStage(game, +1); };
  w.pct11.events.click = [&game] { MovePlayStage(game, +10); };
  w.pctEnd.events.click = [&game] { LeavePlayMode(game); };

  // Board presses go to MarkCell and pointer moves to the guide lines, while presses and double
  // clicks on the background show, hide or lengthen those lines.
  w.pctAction.events.mouseDown = [&game](const MouseArgs& a) {
    MarkCell(game, a.button, a.x, a.y);
  };
  w.pctAction.events.mouseMove = [&game](const MouseArgs& a) { MoveGuideLines(game, a.x, a.y); };
  w.pctBack.events.mouseDown = [&game](const MouseArgs& a) { GuideLinesPress(game, a.button); };
  w.pctBack.events.dblClick = [&game] { GuideLinesDoubleClick(game); };
  w.tmrOk.onTimer = [&game] { BlinkClear(game); };

  // Closing from the window frame shows a notice that points to the end button.
  w.window.onQueryUnload = [&game] {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kUseEndButtonText);
    return true;
  };
}

}  // namespace moza
