// The layout that the play window and the editor share: client area, background picture and the
// board with the row of buttons and the plate along the top.
#pragma once

#include "platform/window.h"

namespace moza {

struct Game;

struct ModeWindowControls {
  Window& window;
  Control& pctBack;
  Control& pctAction;
  Control& pctRef;
  Control& pct00;
  Control& pct0;
  Control& pctPage;
  Control& pct1;
  Control& pct11;
  Control& pctEnd;
};

// Sizes and centres the window, places the background and paints the background picture on it.
void LayOutModeBackground(Game& game, const ModeWindowControls& controls);
// Places the board surface, the six buttons and the plate.
void PlaceModeControls(const ModeWindowControls& controls);

}  // namespace moza
