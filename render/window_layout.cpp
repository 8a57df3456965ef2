/*
 * Sizes windows in twips from pixel client sizes and places controls in pixels.
 * SizeAndCenterWindow reads the host's screen and the window's present outer and inner sizes,
 * hands them to ComputeSizeAndCenter and applies the result, while SetDesignSize builds the size
 * from the host's frame allowance instead.
 */
#include "render/window_layout.h"

#include <cmath>
#include <string>

#include "game/game.h"

namespace moza {

namespace {

// The windows whose height is worked out with a whole vertical twips-per-pixel ratio.
bool RoundsTwipsPerPixelY(const Window& window) {
  const std::string& name = window.name();
  // Other windows, frmMake among them, keep the host's ratio as it is.
  return name == "frmAction" || name == "frmOption" || name == "frmHelp";
}

}  // namespace

WindowGeometry ComputeSizeAndCenter(const ScreenMetrics& screen, bool roundTwipsPerPixelY,
                                    float outerWidth, float outerHeight, int scaleWidth,
                                    int scaleHeight, int clientWidth, int clientHeight) {
  WindowGeometry g;
  const float tx = screen.twipsPerPixelX;
  // Outer width minus scale width times the ratio is the frame around the client area now, and
  // adding the new client width keeps that frame: with a ratio of 15, outer 5000 and scale 320,
  // the frame is 200 and a 624-pixel client gives 9560.
  g.width = outerWidth - static_cast<float>(scaleWidth) * tx + static_cast<float>(clientWidth) * tx;
  float ty = screen.twipsPerPixelY;
  if (roundTwipsPerPixelY) ty = std::nearbyint(ty);
  g.height =
      outerHeight - static_cast<float>(scaleHeight) * ty + static_cast<float>(clientHeight) * ty;
  // A window wider or taller than the screen lands left of or above the screen's own left or top.
  g.left = screen.left + (screen.width - g.width) / 2;
  g.top = screen.top + (screen.height - g.height) / 2;
  return g;
}

void SizeAndCenterWindow(Game& game, Window& window, int clientWidth, int clientHeight) {
  const WindowGeometry g = ComputeSizeAndCenter(
      game.host.screen(), RoundsTwipsPerPixelY(window), window.width(), window.height(),
      window.scaleWidth(), window.scaleHeight(), clientWidth, clientHeight);
  window.setGeometry(g.left, g.top, g.width, g.height, clientWidth, clientHeight);
}

void SetDesignSize(Game& game, Window& window, int clientWidth, int clientHeight) {
  const ScreenMetrics screen = game.host.screen();
  const FrameAllowance frame = game.host.frameAllowance(window.border());
  // The window is put at 0, 0, and the client and frame pixels are added before the change to
  // twips.
  window.setGeometry(0, 0, static_cast<float>(clientWidth + frame.width) * screen.twipsPerPixelX,
                     static_cast<float>(clientHeight + frame.height) * screen.twipsPerPixelY,
                     clientWidth, clientHeight);
}

void PlaceControl(Control& control, int left, int top, int width, int height) {
  control.setLeft(left);
  control.setTop(top);
  control.setWidth(width);
  control.setHeight(height);
}

void PlaceControl(Control& control, const Place& place) {
  PlaceControl(control, place.left, place.top, place.width, place.height);
}

}  // namespace moza
