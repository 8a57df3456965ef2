// option_back.png: the options dialog's background, a small night sky like the title's with
// sunken slots for its three buttons and two stars beside the OK button.
#include <array>

#include "palette.h"
#include "pixels.h"
#include "scenery.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

constexpr std::array<QRgb, 3> kSkyTones = {qRgb(16, 20, 52), qRgb(26, 30, 72), qRgb(38, 38, 92)};
constexpr QRgb kEdgeLight = qRgb(110, 120, 200);
constexpr QRgb kEdgeDark = qRgb(6, 6, 20);
constexpr int kEdgeBevel = 2;

// The buttons, each sitting in a slot two pixels wider on every side.
constexpr std::array<QRect, 3> kButtons = {
    {{12, 12, 176, 34}, {12, 58, 176, 34}, {60, 104, 80, 34}}};
constexpr int kSlotMargin = 2;
constexpr QRgb kSlotFloor = qRgb(8, 8, 28);
constexpr QRgb kSlotLight = qRgb(90, 100, 180);

// Two stars beside the OK button: a plain one and a rose-rimmed one, like the progress marks.
constexpr StarShape kLeftStar{{32.0, 122.0}, 12.0, 5.0};
constexpr StarShape kRightStar{{168.0, 122.0}, 12.0, 5.0};
constexpr StarPalette kYellowStar{qRgb(255, 246, 160), qRgb(255, 222, 40), qRgb(240, 160, 0),
                                  qRgb(240, 160, 0)};
constexpr StarPalette kRoseStar{qRgb(255, 246, 160), qRgb(255, 222, 40), qRgb(240, 160, 0),
                                kStarRose};

struct SkyStar {
  QPoint at;
  Twinkle kind;
  QRgb colour;
};
constexpr std::array<SkyStar, 6> kSkyStars = {{
    {{5, 52}, Twinkle::Dot, qRgb(255, 240, 150)},
    {{194, 98}, Twinkle::Dot, qRgb(150, 190, 255)},
    {{8, 140}, Twinkle::Dot, qRgb(255, 150, 200)},
    {{54, 143}, Twinkle::Dot, qRgb(255, 255, 255)},
    {{150, 142}, Twinkle::Dot, qRgb(255, 240, 150)},
    {{192, 140}, Twinkle::Dot, qRgb(255, 255, 255)},
}};

}  // namespace

QImage drawOptionBack() {
  QImage picture = blankPicture(kWidth, kHeight, kSkyTones[0]);
  fillDitheredGradient(picture, picture.rect(), kSkyTones);
  for (const SkyStar& star : kSkyStars) {
    drawTwinkle(picture, star.at, star.kind, star.colour, star.colour);
  }
  for (const QRect& button : kButtons) {
    const QRect slot = button.adjusted(-kSlotMargin, -kSlotMargin, kSlotMargin, kSlotMargin);
    fillRect(picture, slot, kSlotFloor);
    drawBevel(picture, slot, kSlotMargin, kSlotLight, kEdgeDark, kSlotFloor, Relief::Sunken);
  }
  drawFacetedStar(picture, kLeftStar, kYellowStar);
  drawFacetedStar(picture, kRightStar, kRoseStar);
  drawBevel(picture, picture.rect(), kEdgeBevel, kEdgeLight, kEdgeDark, kSkyTones[0],
            Relief::Raised);
  return picture;
}

}  // namespace art
