// medal.png: the medal the title window shows for a cleared milestone stage, a big faceted
// gold star on a bevelled brown ground.
#include "palette.h"
#include "pixels.h"
#include "plate.h"
#include "scenery.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kSize = 50;

constexpr PlateLook kGround{qRgb(128, 76, 36), qRgb(190, 136, 84), qRgb(54, 30, 10)};
constexpr int kGroundBevel = 2;
// A ring just inside the bevel, darker than the ground, that the star stands in.
constexpr QRect kInnerRing{4, 4, 42, 42};
constexpr QRgb kRingColour = qRgb(100, 58, 26);

constexpr StarShape kStar{{25.0, 26.6}, 22.5, 9.4};
constexpr StarPalette kGold{qRgb(255, 246, 150), qRgb(255, 206, 32), qRgb(214, 140, 0),
                            qRgb(110, 60, 0)};
constexpr QPoint kGlint{17, 19};
constexpr QRgb kGlintCore = qRgb(255, 255, 255);
constexpr QRgb kGlintRays = qRgb(255, 250, 200);

}  // namespace

QImage drawMedal() {
  QImage medal = blankPicture(kSize, kSize, kGround.base);
  fillRect(medal, medal.rect(), kGround.base);
  frameRect(medal, kInnerRing, kRingColour);
  drawBevel(medal, medal.rect(), kGroundBevel, kGround.light, kGround.dark, kGround.base,
            Relief::Raised);
  drawFacetedStar(medal, kStar, kGold);
  drawTwinkle(medal, kGlint, Twinkle::Cross, kGlintCore, kGlintRays);
  return medal;
}

}  // namespace art
