// mode_back.png: the background of the play and make windows. Only its frame shows: the band
// above the board with the row of buttons, and the margins beside and below the board. It is
// dark wood, raised at the window's edge, with a sunken shelf for the buttons and a sunken
// groove that the board sits in, and a brass stud in each corner.
#include <array>
#include <cmath>

#include "palette.h"
#include "pixels.h"
#include "scenery.h"
#include "sheets.h"

namespace art {

namespace {

constexpr int kWidth = 624;
constexpr int kHeight = 444;

constexpr WoodLook kFrameWood{qRgb(92, 56, 32), qRgb(74, 42, 22), qRgb(112, 72, 42), 11};
constexpr WoodLook kShelfWood{qRgb(70, 40, 22), qRgb(58, 32, 16), qRgb(84, 50, 28), 23};
constexpr QRgb kEdgeLight = qRgb(150, 104, 64);
constexpr QRgb kEdgeDark = qRgb(34, 18, 6);
constexpr int kEdgeBevel = 2;

// The board and the groove around it.
constexpr QRect kBoard{24, 60, 576, 360};
constexpr int kGrooveWidth = 4;

// The shelf behind the row of buttons (which lie from (36, 12) to (587, 47)).
constexpr QRect kShelf{28, 6, 568, 48};
constexpr int kShelfBevel = 2;

// The studs: a small brass dome in each corner of the frame.
constexpr std::array<QPoint, 4> kStuds = {{{11, 11}, {612, 11}, {11, 432}, {612, 432}}};
constexpr double kStudRadius = 4.5;
constexpr QRgb kBrassLight = qRgb(255, 236, 150);
constexpr QRgb kBrass = qRgb(214, 170, 70);
constexpr QRgb kBrassShade = qRgb(140, 100, 30);
constexpr QRgb kBrassRim = qRgb(50, 30, 10);
// How much a spot of the dome faces the light (1 straight at it) to be lit or shaded.
constexpr double kBrassLitAbove = 0.6;
constexpr double kBrassShadedBelow = -0.5;
constexpr double kBrassRimWidth = 1.0;

void drawStud(QImage& picture, QPoint centre) {
  const QPointF middle = pixelCentre(centre.x(), centre.y());
  const int reach = static_cast<int>(std::ceil(kStudRadius));
  for (int y = centre.y() - reach; y <= centre.y() + reach; ++y) {
    for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
      const QPointF offset = pixelCentre(x, y) - middle;
      const double dx = offset.x();
      const double dy = offset.y();
      const double distance = std::hypot(dx, dy);
      if (distance > kStudRadius) continue;
      // Lit from the upper left: the side facing there is bright, the other side shaded.
      const double facing = -(dx + dy) / kStudRadius;
      QRgb colour = kBrass;
      if (facing > kBrassLitAbove) colour = kBrassLight;
      if (facing < kBrassShadedBelow) colour = kBrassShade;
      if (distance > kStudRadius - kBrassRimWidth) colour = kBrassRim;
      plot(picture, x, y, colour);
    }
  }
}

}  // namespace

QImage drawModeBack() {
  QImage picture = blankPicture(kWidth, kHeight, kFrameWood.base);
  fillWood(picture, picture.rect(), kFrameWood);
  drawBevel(picture, picture.rect(), kEdgeBevel, kEdgeLight, kEdgeDark, kFrameWood.base,
            Relief::Raised);

  fillWood(picture, kShelf, kShelfWood);
  drawBevel(picture, kShelf, kShelfBevel, kEdgeLight, kEdgeDark, kShelfWood.base, Relief::Sunken);

  // The groove: sunken, so dark above and left of the board and light below and right. The
  // board itself covers what lies inside it; it is left black.
  const QRect groove = kBoard.adjusted(-kGrooveWidth, -kGrooveWidth, kGrooveWidth, kGrooveWidth);
  drawBevel(picture, groove, kGrooveWidth, kEdgeLight, kEdgeDark, kFrameWood.base, Relief::Sunken);
  fillRect(picture, kBoard, kBlack);

  for (const QPoint stud : kStuds)
    drawStud(picture, stud);
  return picture;
}

}  // namespace art
