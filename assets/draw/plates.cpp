// plates.png: the hundred stage plates, 84 x 36 each, ten to a row in reading order. A plate is
// the blank plate of the mode buttons carrying its stage number in big pixel digits: navy on
// the built-in stages, white on the user stages, yellow on the last one.
#include <string>

#include "palette.h"
#include "pixel_font.h"
#include "plate.h"
#include "sheets.h"

namespace art {

namespace {

constexpr int kPlateWidth = 84;
constexpr int kPlateHeight = 36;
constexpr int kPlatesPerRow = 10;
constexpr int kStageCount = 100;
constexpr int kLastBuiltinStage = 50;

// The figures, and what sets them off from the wood: the dark figures are engraved (a light
// edge below and to the right), the bright ones outlined in dark brown with a drop shadow.
enum class Setting { Engraved, Outlined };
struct NumberLook {
  QRgb figures;
  QRgb edge;
  Setting setting;
};
constexpr NumberLook kBuiltinLook{qRgb(16, 32, 112), qRgb(214, 174, 132), Setting::Engraved};
constexpr NumberLook kUserLook{kWhite, qRgb(64, 36, 10), Setting::Outlined};
constexpr NumberLook kLastLook{qRgb(255, 232, 32), qRgb(64, 36, 10), Setting::Outlined};
constexpr QPoint kEngraveOffset{1, 1};
constexpr QPoint kShadowOffset{1, 2};
constexpr QPoint kOutlineOffsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                      {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

constexpr PlateLook kStagePlateLook{kPlateBrown, kPlateBevelLight, kBlack};

const NumberLook& lookOf(int stage) {
  if (stage == kStageCount) return kLastLook;
  return stage <= kLastBuiltinStage ? kBuiltinLook : kUserLook;
}

void drawStagePlate(QImage& sheet, int stage) {
  const QRect rect(kPlateWidth * ((stage - 1) % kPlatesPerRow),
                   kPlateHeight * ((stage - 1) / kPlatesPerRow), kPlateWidth, kPlateHeight);
  drawPlate(sheet, rect, kStagePlateLook, Relief::Raised);
  const QRect inside = rect.adjusted(kPlateBevel, kPlateBevel, -kPlateBevel, -kPlateBevel);
  const std::string figures = std::to_string(stage);
  const NumberLook& look = lookOf(stage);
  const Bitmap number = smoothTriple(digitsBitmap(kWideDigits, figures));
  const QPoint at = centredIn(inside, number.size());
  if (look.setting == Setting::Engraved) {
    stamp(sheet, number, at + kEngraveOffset, look.edge);
  } else {
    stamp(sheet, number, at + kShadowOffset + kShadowOffset, look.edge);
    for (const QPoint offset : kOutlineOffsets)
      stamp(sheet, number, at + offset, look.edge);
  }
  stamp(sheet, number, at, look.figures);
}

}  // namespace

QImage drawPlates() {
  QImage sheet = blankPicture(kPlateWidth * kPlatesPerRow,
                              kPlateHeight * (kStageCount / kPlatesPerRow), kWhite);
  for (int stage = 1; stage <= kStageCount; ++stage)
    drawStagePlate(sheet, stage);
  return sheet;
}

}  // namespace art
