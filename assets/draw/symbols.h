// Shapes that several sheets draw: chevrons and five-pointed stars.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

namespace art {

enum class Pointing { Left, Right };

// Chevrons: each arm runs at 45 degrees, height rows tall (an even number) and stroke pixels
// thick along a row; the tips of neighbouring chevrons lie step pixels apart.
struct ChevronShape {
  int count;
  int height;
  int stroke;
  int step;
};

// The chevrons, centred in box, in one colour.
void drawChevrons(QImage& picture, const QRect& box, const ChevronShape& shape, Pointing pointing,
                  QRgb colour);

// A five-pointed star with one point straight up.
struct StarShape {
  QPointF centre;
  double outerRadius;
  double innerRadius;
};

// Whether the pixel whose centre is (x + 0.5, y + 0.5) lies inside the star.
bool starCovers(const StarShape& star, int x, int y);

// The star drawn pixel by pixel with light from the upper left: each point is split along its
// ridge into a lit and a shaded half, in the colours of the palette from light to dark, and
// the star is edged with rim, one pixel wide along its outside.
struct StarPalette {
  QRgb lit;
  QRgb mid;
  QRgb shaded;
  QRgb rim;
};
void drawFacetedStar(QImage& picture, const StarShape& star, const StarPalette& palette);

}  // namespace art
