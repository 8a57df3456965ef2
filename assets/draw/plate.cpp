#include "plate.h"

namespace art {

namespace {

// The grain: short horizontal streaks a shade darker or lighter than the base colour.
constexpr int kStreakLength = 5;        // pixels a streak runs along a row
constexpr int kStreakStagger = 3;       // how far the streaks of successive rows are shifted
constexpr int kDarkStreakBelow = 34;    // noise values below this give a darker streak
constexpr int kLightStreakAbove = 232;  // noise values above this give a lighter streak
constexpr int kStreakShade = 11;        // how much darker or lighter a streak is
constexpr int kGrainSalt = 17;

}  // namespace

void drawPlate(QImage& picture, const QRect& rect, const PlateLook& look, Relief relief) {
  for (int v = 0; v < rect.height(); ++v) {
    for (int u = 0; u < rect.width(); ++u) {
      const int streak = noise((u + v * kStreakStagger) / kStreakLength, v, kGrainSalt);
      QRgb colour = look.base;
      if (streak < kDarkStreakBelow) colour = lighten(look.base, -kStreakShade);
      if (streak > kLightStreakAbove) colour = lighten(look.base, kStreakShade);
      plot(picture, rect.left() + u, rect.top() + v, colour);
    }
  }
  drawBevel(picture, rect, kPlateBevel, look.light, look.dark, look.base, relief);
}

}  // namespace art
