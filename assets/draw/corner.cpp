// corner.png: the panel in the board's top-left corner, under the pyramid of progress stars: a
// night sky with a crescent moon and a few coloured stars, in a rose frame with round corners,
// and a light-blue oval for the bottom row of stars to stand on.
#include <QPointF>

#include <array>
#include <cmath>

#include "palette.h"
#include "pixels.h"
#include "scenery.h"
#include "sheets.h"

namespace art {

namespace {

constexpr int kWidth = 192;
constexpr int kHeight = 120;

// The frame: a rounded band whose colour runs from its outer edge inward.
constexpr double kOuterRadius = 12.0;
constexpr std::array<QRgb, 4> kFrameBands = {qRgb(150, 40, 84), qRgb(228, 96, 146),
                                             qRgb(240, 132, 176), qRgb(255, 196, 220)};
constexpr QRgb kOutside = kClueBrown;
constexpr QRgb kSky = qRgb(0, 0, 0);

// The oval the bottom row stands on: its middle, its half-axes and its colours from its lit
// top edge down to its shaded bottom.
constexpr QPointF kOvalCentre{96.0, 107.0};
constexpr double kOvalHalfWidth = 84.0;
constexpr double kOvalHalfHeight = 10.5;
constexpr QRgb kOvalLit = qRgb(226, 244, 255);
constexpr QRgb kOvalBody = qRgb(160, 208, 250);
constexpr QRgb kOvalShade = qRgb(104, 156, 226);
constexpr double kOvalLitBand = 0.25;   // of the height, from the top
constexpr double kOvalShadeBand = 0.7;  // from here down

// The crescent: a disc with a second disc taken out of its left upper part.
constexpr QPointF kMoonCentre{162.0, 28.0};
constexpr double kMoonRadius = 13.0;
constexpr QPointF kMoonBite{-6.5, -3.5};  // the taken-out disc's centre, from the moon's
constexpr double kBiteRadius = 11.5;
constexpr QRgb kMoonLight = qRgb(255, 236, 96);
constexpr QRgb kMoonShade = qRgb(222, 172, 24);
constexpr QRgb kMoonGlow = qRgb(255, 250, 200);

// The progress pyramid: row k from the bottom is 13 - 2k stars wide, 12 pixels each, from
// x = 18 + 12k at y = 90 - 12k. No sky star comes within kCalm pixels of it.
constexpr int kPyramidRows = 7;
constexpr int kStarTile = 12;
constexpr int kPyramidLeft = 18;
constexpr int kPyramidBottomRowY = 90;
constexpr int kPyramidBottomRowStars = 13;
constexpr int kCalm = 3;

struct SkyStar {
  QPoint at;
  Twinkle kind;
  QRgb core;
  QRgb rays;
};
constexpr QRgb kWhiteStar = qRgb(255, 255, 255);
constexpr QRgb kPaleYellow = qRgb(255, 240, 140);
constexpr QRgb kPaleBlue = qRgb(140, 190, 255);
constexpr QRgb kPink = qRgb(255, 140, 196);
constexpr QRgb kMint = qRgb(140, 240, 180);
constexpr QRgb kDimRays = qRgb(70, 80, 140);
constexpr std::array<SkyStar, 16> kSkyStars = {{
    {{14, 14}, Twinkle::Cross, kPaleYellow, kDimRays},
    {{30, 26}, Twinkle::Dot, kPink, kPink},
    {{50, 12}, Twinkle::Dot, kWhiteStar, kWhiteStar},
    {{66, 24}, Twinkle::Cross, kPaleBlue, kDimRays},
    {{12, 44}, Twinkle::Dot, kMint, kMint},
    {{38, 52}, Twinkle::Sparkle, kWhiteStar, kPaleBlue},
    {{20, 72}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{76, 8}, Twinkle::Dot, kPaleBlue, kPaleBlue},
    {{120, 10}, Twinkle::Dot, kWhiteStar, kWhiteStar},
    {{130, 30}, Twinkle::Cross, kPink, kDimRays},
    {{178, 52}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{160, 62}, Twinkle::Cross, kMint, kDimRays},
    {{144, 48}, Twinkle::Dot, kPaleBlue, kPaleBlue},
    {{176, 76}, Twinkle::Dot, kPink, kPink},
    {{108, 8}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{58, 38}, Twinkle::Dot, kWhiteStar, kWhiteStar},
}};

// How far inside the panel's rounded outline the pixel lies, in whole pixels (0 on the
// outline's own edge), or -1 outside it.
int depthInside(int x, int y) {
  const QPointF p = pixelCentre(x, y);
  const double nearestX = std::clamp(p.x(), kOuterRadius, kWidth - kOuterRadius);
  const double nearestY = std::clamp(p.y(), kOuterRadius, kHeight - kOuterRadius);
  const double fromCorner = std::hypot(p.x() - nearestX, p.y() - nearestY);
  if (fromCorner > kOuterRadius) return -1;
  const double toEdge = std::min({p.x(), p.y(), kWidth - p.x(), kHeight - p.y()});
  const double depth = nearestX == p.x() && nearestY == p.y() ? toEdge : kOuterRadius - fromCorner;
  return static_cast<int>(std::floor(std::min(depth, toEdge)));
}

bool inDisc(const QPointF& centre, double radius, int x, int y) {
  const QPointF offset = pixelCentre(x, y) - centre;
  return std::hypot(offset.x(), offset.y()) <= radius;
}

bool onMoon(int x, int y) {
  return inDisc(kMoonCentre, kMoonRadius, x, y) &&
         !inDisc(kMoonCentre + kMoonBite, kBiteRadius, x, y);
}

bool nearPyramid(QPoint at) {
  for (int k = 0; k < kPyramidRows; ++k) {
    const QRect row(kPyramidLeft + kStarTile * k, kPyramidBottomRowY - kStarTile * k,
                    kStarTile * (kPyramidBottomRowStars - 2 * k), kStarTile);
    if (row.adjusted(-kCalm, -kCalm, kCalm, kCalm).contains(at)) return true;
  }
  return false;
}

void drawFrameAndSky(QImage& panel) {
  const int bands = static_cast<int>(kFrameBands.size());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int depth = depthInside(x, y);
      QRgb colour = kSky;
      if (depth < 0) colour = kOutside;
      if (depth >= 0 && depth < bands) colour = kFrameBands[depth];
      plot(panel, x, y, colour);
    }
  }
}

void drawOval(QImage& panel) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QPointF offset = pixelCentre(x, y) - kOvalCentre;
      const double dx = offset.x() / kOvalHalfWidth;
      const double dy = offset.y() / kOvalHalfHeight;
      if (dx * dx + dy * dy > 1.0 || depthInside(x, y) < static_cast<int>(kFrameBands.size())) {
        continue;
      }
      // How far down the oval's height at this x the pixel lies, 0 at its top edge.
      const double halfAtX = std::sqrt(1.0 - dx * dx);
      const double down = (dy + halfAtX) / (2.0 * halfAtX);
      QRgb colour = kOvalBody;
      if (down < kOvalLitBand) colour = kOvalLit;
      if (down > kOvalShadeBand) colour = kOvalShade;
      plot(panel, x, y, colour);
    }
  }
}

void drawMoon(QImage& panel) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!onMoon(x, y)) continue;
      // The inner (bitten) edge is shaded, the outer rim glows.
      const bool innerEdge = !onMoon(x - 1, y) && inDisc(kMoonCentre, kMoonRadius, x - 1, y);
      const bool outerRim = !inDisc(kMoonCentre, kMoonRadius - 1.0, x, y);
      QRgb colour = kMoonLight;
      if (outerRim) colour = kMoonGlow;
      if (innerEdge) colour = kMoonShade;
      plot(panel, x, y, colour);
    }
  }
}

}  // namespace

QImage drawCorner() {
  QImage panel = blankPicture(kWidth, kHeight, kSky);
  drawFrameAndSky(panel);
  for (const SkyStar& star : kSkyStars) {
    if (!nearPyramid(star.at)) drawTwinkle(panel, star.at, star.kind, star.core, star.rays);
  }
  drawMoon(panel);
  drawOval(panel);
  return panel;
}

}  // namespace art
