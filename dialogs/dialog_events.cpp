// The options dialog's and the help window's handlers.
#include "game/event_wiring.h"
#include "game/game.h"

namespace moza {

void WireOptionWindow(Game& game) {
  (void)game;
}
void WireHelpWindow(Game& game) {
  (void)game;
}

}  // namespace moza
