// The editor window's handlers.
#include "game/event_wiring.h"
#include "game/game.h"

namespace moza {

void WireMakeWindow(Game& game) {
  (void)game;
}

}  // namespace moza
