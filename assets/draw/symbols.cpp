#include "symbols.h"

#include <array>
#include <cmath>
#include <numbers>

#include "pixels.h"

namespace art {

namespace {

constexpr int kStarPoints = 5;
// The light falls from the upper left (y grows downward).
constexpr double kLightX = -0.6;
constexpr double kLightY = -0.8;
// Facets facing the light more than this are lit, facing away more than this are shaded.
constexpr double kLitAbove = 0.35;
constexpr double kShadedBelow = -0.35;

// The ten corners of the star, outer and inner alternating, starting at the top point.
std::array<QPointF, 2 * kStarPoints> starCorners(const StarShape& star) {
  std::array<QPointF, 2 * kStarPoints> corners{};
  for (int i = 0; i < 2 * kStarPoints; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / kStarPoints;
    const double radius = i % 2 == 0 ? star.outerRadius : star.innerRadius;
    corners[i] = star.centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
  }
  return corners;
}

// Twice the signed area of the triangle (a, b, p): which side of the line a-b the point p is.
double side(const QPointF& a, const QPointF& b, const QPointF& p) {
  return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
}

bool triangleCovers(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& p) {
  const double ab = side(a, b, p);
  const double bc = side(b, c, p);
  const double ca = side(c, a, p);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// The facet (0 to 9) of the star that holds p, or -1: facet i is the triangle of the centre
// and corners i and i + 1.
int facetOf(const StarShape& star, const QPointF& p) {
  const auto corners = starCorners(star);
  for (int i = 0; i < 2 * kStarPoints; ++i) {
    if (triangleCovers(star.centre, corners[i], corners[(i + 1) % (2 * kStarPoints)], p)) return i;
  }
  return -1;
}

}  // namespace

void drawChevrons(QImage& picture, const QRect& box, const ChevronShape& shape, Pointing pointing,
                  QRgb colour) {
  const int half = shape.height / 2;
  const int width = half - 1 + shape.stroke;
  const int total = (shape.count - 1) * shape.step + width;
  const int left = box.left() + (box.width() - total) / 2;
  const int top = box.top() + (box.height() - shape.height) / 2;
  for (int n = 0; n < shape.count; ++n) {
    for (int row = 0; row < shape.height; ++row) {
      const int fromMiddle = row < half ? half - 1 - row : row - half;
      for (int along = 0; along < shape.stroke; ++along) {
        const int offset = n * shape.step + fromMiddle + along;
        const int x = pointing == Pointing::Left ? left + offset : left + total - 1 - offset;
        plot(picture, x, top + row, colour);
      }
    }
  }
}

bool starCovers(const StarShape& star, int x, int y) {
  return facetOf(star, pixelCentre(x, y)) >= 0;
}

void drawFacetedStar(QImage& picture, const StarShape& star, const StarPalette& palette) {
  const auto corners = starCorners(star);
  const int left = static_cast<int>(std::floor(star.centre.x() - star.outerRadius)) - 1;
  const int right = static_cast<int>(std::ceil(star.centre.x() + star.outerRadius)) + 1;
  const int top = static_cast<int>(std::floor(star.centre.y() - star.outerRadius)) - 1;
  const int bottom = static_cast<int>(std::ceil(star.centre.y() + star.outerRadius)) + 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int facet = facetOf(star, pixelCentre(x, y));
      if (facet < 0) continue;
      const bool edge = !starCovers(star, x - 1, y) || !starCovers(star, x + 1, y) ||
                        !starCovers(star, x, y - 1) || !starCovers(star, x, y + 1);
      if (edge) {
        plot(picture, x, y, palette.rim);
        continue;
      }
      // The facet slopes down from the ridge (centre to outer corner) toward its inner corner;
      // it faces the way from the ridge to that inner corner.
      const QPointF outer = corners[facet % 2 == 0 ? facet : (facet + 1) % (2 * kStarPoints)];
      const QPointF inner = corners[facet % 2 == 0 ? facet + 1 : facet];
      const QPointF ridge = outer - star.centre;
      const QPointF toInner = inner - star.centre;
      const double along = QPointF::dotProduct(toInner, ridge) / QPointF::dotProduct(ridge, ridge);
      const QPointF facing = toInner - ridge * along;
      const double length = std::hypot(facing.x(), facing.y());
      const double lightness = (facing.x() * kLightX + facing.y() * kLightY) / length;
      QRgb colour = palette.mid;
      if (lightness > kLitAbove) colour = palette.lit;
      if (lightness < kShadedBelow) colour = palette.shaded;
      plot(picture, x, y, colour);
    }
  }
}

}  // namespace art
