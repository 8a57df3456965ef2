#include "scenery.h"

#include <cmath>

#include "pixels.h"

namespace art {

namespace {

// The 4 x 4 ordered-dither thresholds, 0 to 15.
constexpr int kBayerSize = 4;
constexpr int kBayer[kBayerSize][kBayerSize] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kBayerLevels = kBayerSize * kBayerSize;

// Wood: distance between grain lines, how far they wave and how long a wave is.
constexpr double kGrainPeriod = 7.0;
constexpr double kGrainWave = 2.2;
constexpr double kGrainWaveLength = 41.0;
constexpr double kGrainLineWidth = 0.16;  // the part of a period that is a grain line
constexpr double kGrainTilt = 3.0;  // the waves drift this many periods down per period across
constexpr int kSaltShift = 13;      // how far along the wave one step of salt moves the wood
constexpr int kStreakLength = 9;
constexpr int kStreakSlant = 5;    // how far the streaks of successive rows are shifted
constexpr int kStreakAbove = 236;  // noise above this makes a lighter streak

}  // namespace

void fillDitheredGradient(QImage& picture, const QRect& rect, std::span<const QRgb> tones) {
  const int steps = static_cast<int>(tones.size()) - 1;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    // Position along the gradient in sixteenths of a step between two tones.
    const int along = (y - rect.top()) * steps * kBayerLevels / std::max(1, rect.height() - 1);
    const int tone = std::min(along / kBayerLevels, steps);
    const int fraction = along % kBayerLevels;
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const bool next = tone < steps && fraction > kBayer[y % kBayerSize][x % kBayerSize];
      plot(picture, x, y, tones[next ? tone + 1 : tone]);
    }
  }
}

void fillWood(QImage& picture, const QRect& rect, const WoodLook& look) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const double wave = kGrainWave * std::sin((x + kSaltShift * look.salt) / kGrainWaveLength +
                                                y / kGrainPeriod / kGrainTilt);
      const double phase = (y + wave) / kGrainPeriod;
      const bool grainLine = phase - std::floor(phase) < kGrainLineWidth;
      const bool streak =
          noise((x + kStreakSlant * y) / kStreakLength, y, look.salt) > kStreakAbove;
      QRgb colour = look.base;
      if (streak) colour = look.light;
      if (grainLine) colour = look.grain;
      plot(picture, x, y, colour);
    }
  }
}

void drawTwinkle(QImage& picture, QPoint centre, Twinkle kind, QRgb core, QRgb rays) {
  const int x = centre.x();
  const int y = centre.y();
  plot(picture, x, y, core);
  if (kind == Twinkle::Dot) return;
  plot(picture, x - 1, y, rays);
  plot(picture, x + 1, y, rays);
  plot(picture, x, y - 1, rays);
  plot(picture, x, y + 1, rays);
  if (kind == Twinkle::Cross) return;
  plot(picture, x - 2, y, rays);
  plot(picture, x + 2, y, rays);
  plot(picture, x, y - 2, rays);
  plot(picture, x, y + 2, rays);
}

void drawRegionBevel(QImage& picture, const QRect& bounds, const Region& inside, int width,
                     QRgb upperLeft, QRgb lowerRight) {
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
      if (!inside(x, y)) continue;
      bool nearUpperLeft = false;
      bool nearLowerRight = false;
      for (int d = 1; d <= width; ++d) {
        nearUpperLeft = nearUpperLeft || !inside(x - d, y) || !inside(x, y - d);
        nearLowerRight = nearLowerRight || !inside(x + d, y) || !inside(x, y + d);
      }
      if (nearUpperLeft) {
        plot(picture, x, y, upperLeft);
      } else if (nearLowerRight) {
        plot(picture, x, y, lowerRight);
      }
    }
  }
}

}  // namespace art
