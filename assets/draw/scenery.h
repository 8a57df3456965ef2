// Backgrounds shared by the larger pictures: dithered skies, wood, sprinkled stars and bevels
// around regions of any shape.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <span>

namespace art {

// A top-to-bottom blend through the tones, made of the tones alone by ordered dithering, for
// the limited-palette look of the rest of the art.
void fillDitheredGradient(QImage& picture, const QRect& rect, std::span<const QRgb> tones);

// Wood with long, gently waving grain lines and a few lighter streaks.
struct WoodLook {
  QRgb base;
  QRgb grain;  // the grain lines
  QRgb light;  // the lighter streaks
  int salt;    // a different salt gives different wood
};
void fillWood(QImage& picture, const QRect& rect, const WoodLook& look);

// A small star of the night sky: a dot, or a dot with four short rays.
enum class Twinkle { Dot, Cross, Sparkle };
void drawTwinkle(QImage& picture, QPoint centre, Twinkle kind, QRgb core, QRgb rays);

// A bevel of the given width along the inside of a region of any shape: pixels of the region
// that have the outside within width pixels above or to the left take upperLeft, those with
// the outside within width below or to the right take lowerRight.
using Region = std::function<bool(int x, int y)>;
void drawRegionBevel(QImage& picture, const QRect& bounds, const Region& inside, int width,
                     QRgb upperLeft, QRgb lowerRight);

}  // namespace art
