// Each window's event handlers, connected once when the game is built.
#pragma once

namespace moza {

struct Game;

void WireTitleWindow(Game& game);
void WirePlayWindow(Game& game);
void WireMakeWindow(Game& game);
void WireOptionWindow(Game& game);
void WireHelpWindow(Game& game);

}  // namespace moza
