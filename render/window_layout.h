// Sizing and centring windows, placing controls.
#pragma once

#include "platform/host.h"
#include "platform/window.h"
#include "render/geometry.h"

namespace moza {

struct Game;

struct WindowGeometry {
  float left = 0;  // twips
  float top = 0;
  float width = 0;
  float height = 0;
};

// The outer size that gives a client area of W x H pixels, keeping the frame allowance that the
// window has now, and the place that centres it on the screen. No value is made whole; with
// roundTwipsPerPixelY the vertical ratio is first taken to the nearest whole number (a half to
// the even one).
WindowGeometry ComputeSizeAndCenter(const ScreenMetrics& screen, bool roundTwipsPerPixelY,
                                    float outerWidth, float outerHeight, int scaleWidth,
                                    int scaleHeight, int clientWidth, int clientHeight);

// Gives the window a client area of W x H pixels and centres it on the screen.
void SizeAndCenterWindow(Game& game, Window& window, int clientWidth, int clientHeight);

// Gives a window its design size: a client area of W x H pixels inside the host's frame.
void SetDesignSize(Game& game, Window& window, int clientWidth, int clientHeight);

void PlaceControl(Control& control, int left, int top, int width, int height);
void PlaceControl(Control& control, const Place& place);

}  // namespace moza
