/*
 * Lays out a play or make window from fixed pixel places: one call sizes and centres the window
 * and paints the shared background onto it, and the other sets the board surface, the six buttons
 * and the plate in place.
 */
#include "render/mode_window_layout.h"

#include "game/game.h"
#include "render/geometry.h"
#include "render/window_layout.h"

namespace moza {

void LayOutModeBackground(Game& game, const ModeWindowControls& c) {
  SizeAndCenterWindow(game, c.window, kModeClientWidth, kModeClientHeight);
  PlaceControl(c.pctBack, kModeBackLayout);
  // The picture comes from the title window's background image, copied whole at 624 x 444.
  BitBlt(c.pctBack.image, 0, 0, kModeClientWidth, kModeClientHeight, game.frmOpen.pctBack.get(), 0,
         0, RasterOp::kCopy);
  c.window.refresh(c.pctBack);
}

void PlaceModeControls(const ModeWindowControls& c) {
  PlaceControl(c.pctAction, kBoardLayout);
  PlaceControl(c.pctRef, kRestartLayout);
  PlaceControl(c.pct00, kBackTenLayout);
  PlaceControl(c.pct0, kBackOneLayout);
  PlaceControl(c.pctPage, kPlateLayout);
  PlaceControl(c.pct1, kForwardOneLayout);
  PlaceControl(c.pct11, kForwardTenLayout);
  PlaceControl(c.pctEnd, kModeEndLayout);
}

}  // namespace moza
