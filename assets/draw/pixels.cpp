/*
 * Pixel-exact helpers over QImage. Most drawing goes through plot, the one clipped write, and
 * colours are adjusted channel by channel with clamping. A fixed hash gives texture that repeats
 * every run. Text starts in renderCoverage, which draws antialiased white text on a padded
 * transparent image. Stencil thresholds that coverage into ink, and drawSmoothText blends it onto
 * the picture, both placing it by the same padding and ascent.
 */
#include "pixels.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace art {

namespace {

// The room left around text while it is rendered, so no stroke is clipped.
constexpr int kTextPadding = 8;

int clampChannel(int value) {
  // Keeps the channel sums of lighten and mix inside a byte before qRgb packs them.
  return std::clamp(value, 0, 255);
}

// The text rendered smooth in white on a transparent picture; the alpha of a pixel is how much
// of it the text covers. The pen origin lies at (kTextPadding, kTextPadding + ascent).
QImage renderCoverage(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  // Padding on both sides of the advance leaves room for strokes that reach past it, and the
  // height gets the same padding.
  const int width = metrics.horizontalAdvance(text) + 2 * kTextPadding;
  const int height = metrics.height() + 2 * kTextPadding;
  QImage coverage(width, height, QImage::Format_ARGB32_Premultiplied);
  // Uncovered pixels must read alpha 0, so that with a white pen the alpha left afterwards is the
  // coverage.
  coverage.fill(Qt::transparent);
  QPainter painter(&coverage);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QPoint(kTextPadding, kTextPadding + metrics.ascent()), text);
  painter.end();
  return coverage;
}

}  // namespace

QImage blankPicture(int width, int height, QRgb fill) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(fill);
  return picture;
}

void plot(QImage& picture, int x, int y, QRgb colour) {
  if (picture.rect().contains(x, y)) picture.setPixel(x, y, colour);
}

QRgb pixelAt(const QImage& picture, int x, int y) {
  // Forces the alpha byte to 255, so the result is an opaque QRgb whatever the picture's format.
  return picture.pixel(x, y) | 0xff000000u;
}

QPointF pixelCentre(int x, int y) {
  return {x + 0.5, y + 0.5};
}

void fillRect(QImage& picture, const QRect& rect, QRgb colour) {
  // QRect's right and bottom are inclusive, so these loops cover exactly width x height pixels,
  // and an empty rect draws nothing.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x)
      plot(picture, x, y, colour);
  }
}

void frameRect(QImage& picture, const QRect& rect, QRgb colour) {
  for (int x = rect.left(); x <= rect.right(); ++x) {
    plot(picture, x, rect.top(), colour);
    plot(picture, x, rect.bottom(), colour);
  }
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    plot(picture, rect.left(), y, colour);
    plot(picture, rect.right(), y, colour);
  }
}

QRgb lighten(QRgb colour, int amount) {
  return qRgb(clampChannel(qRed(colour) + amount), clampChannel(qGreen(colour) + amount),
              clampChannel(qBlue(colour) + amount));
}

QRgb mix(QRgb a, QRgb b, int weight) {
  const auto channel = [weight](int from, int to) {
    // Adding 128 before dividing by 256 rounds to the nearest value. From 0 to 255 at weight 128
    // this gives (32640 + 128) / 256 = 128, and weight 256 lands exactly on b.
    return clampChannel(from + ((to - from) * weight + 128) / 256);
  };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
              channel(qBlue(a), qBlue(b)));
}

int noise(int x, int y, int salt) {
  // Unsigned arithmetic wraps modulo 2^32, so large coordinates and salts stay well defined. The
  // shifts and the multiply fold the high bits into the low byte that is returned.
  auto h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
           static_cast<unsigned>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<int>(h & 0xffu);
}

void drawBevel(QImage& picture, const QRect& rect, int width, QRgb light, QRgb dark, QRgb corner,
               Relief relief) {
  const QRgb upperLeft = relief == Relief::Raised ? light : dark;
  const QRgb lowerRight = relief == Relief::Raised ? dark : light;
  const int left = rect.left();
  const int top = rect.top();
  const int right = rect.right();
  const int bottom = rect.bottom();
  // Lower and right bands first, then the upper and left bands over them: the top-left square
  // belongs to the upper-left colour and the bottom-right square to the lower-right colour.
  fillRect(picture, QRect(QPoint(left, bottom - width + 1), QPoint(right, bottom)), lowerRight);
  fillRect(picture, QRect(QPoint(right - width + 1, top), QPoint(right, bottom)), lowerRight);
  fillRect(picture, QRect(QPoint(left, top), QPoint(right, top + width - 1)), upperLeft);
  fillRect(picture, QRect(QPoint(left, top), QPoint(left + width - 1, bottom)), upperLeft);
  // The corner squares go on last, over both bands. With width 2 on QRect(0, 0, 10, 10), they are
  // columns 8-9 of rows 0-1 and columns 0-1 of rows 8-9.
  fillRect(picture, QRect(right - width + 1, top, width, width), corner);
  fillRect(picture, QRect(left, bottom - width + 1, width, width), corner);
}

std::vector<std::string_view> patternRows(std::string_view pattern) {
  if (pattern.starts_with('\n')) pattern.remove_prefix(1);
  std::vector<std::string_view> rows;
  while (!pattern.empty()) {
    const std::size_t end = pattern.find('\n');
    rows.push_back(pattern.substr(0, end));
    // A last line without a break ends the loop here, and a trailing break empties the view, so no
    // empty row is added.
    if (end == std::string_view::npos) break;
    pattern.remove_prefix(end + 1);
  }
  return rows;
}

void drawPattern(QImage& picture, QPoint origin, std::string_view pattern,
                 std::initializer_list<Ink> inks) {
  const std::vector<std::string_view> rows = patternRows(pattern);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
      // Every ink whose key matches is plotted in list order, so when two inks share a key the
      // later one wins.
      for (const Ink& ink : inks) {
        if (ink.key == rows[row][column]) {
          plot(picture, origin.x() + column, origin.y() + row, ink.colour);
        }
      }
    }
  }
}

Stencil::Stencil(const QString& text, const QFont& font, int threshold)
    : coverage_(renderCoverage(text, font)), threshold_(threshold) {
  for (int y = 0; y < coverage_.height(); ++y) {
    for (int x = 0; x < coverage_.width(); ++x) {
      // ink_ grows to the bounding box of every pixel at the threshold. If no pixel reaches it,
      // ink_ stays a null rectangle of size 0 and stamp draws nothing.
      if (qAlpha(coverage_.pixel(x, y)) >= threshold_) ink_ |= QRect(x, y, 1, 1);
    }
  }
}

bool Stencil::covers(int x, int y) const {
  // x and y count from the ink box's corner, and adding its top-left maps them back into the
  // coverage image.
  const QPoint at = ink_.topLeft() + QPoint(x, y);
  return ink_.contains(at) && qAlpha(coverage_.pixel(at)) >= threshold_;
}

void stamp(QImage& picture, const Stencil& stencil, QPoint topLeft, QRgb colour) {
  for (int y = 0; y < stencil.height(); ++y) {
    for (int x = 0; x < stencil.width(); ++x) {
      if (stencil.covers(x, y)) plot(picture, topLeft.x() + x, topLeft.y() + y, colour);
    }
  }
}

QPoint centredIn(const QRect& box, QSize size) {
  return {box.left() + (box.width() - size.width()) / 2,
          box.top() + (box.height() - size.height()) / 2};
}

QRect drawSmoothText(QImage& picture, QPoint origin, const QString& text, const QFont& font,
                     QRgb colour) {
  const QImage coverage = renderCoverage(text, font);
  // Undoes the pen position that renderCoverage used, so its pen origin lands on origin in the
  // picture.
  const QPoint offset = origin - QPoint(kTextPadding, kTextPadding + QFontMetrics(font).ascent());
  QRect touched;
  for (int y = 0; y < coverage.height(); ++y) {
    for (int x = 0; x < coverage.width(); ++x) {
      const int alpha = qAlpha(coverage.pixel(x, y));
      const QPoint at(x + offset.x(), y + offset.y());
      if (alpha == 0 || !picture.rect().contains(at)) continue;
      // Full coverage uses weight 256 so the pixel takes the colour exactly. Weight 255 would stop
      // short: 0 towards 255 gives 254.
      const int weight = alpha == 255 ? 256 : alpha;
      picture.setPixel(at, mix(pixelAt(picture, at.x(), at.y()), colour, weight));
      // Grows with each blended pixel, and an empty QRect is returned if nothing landed inside the
      // picture.
      touched |= QRect(at, QSize(1, 1));
    }
  }
  return touched;
}

namespace {

QFont gothic(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

QFont labelFont(int pixelSize) {
  return gothic(QStringLiteral("IPAPGothic"), pixelSize, true);
}

QFont textFont(int pixelSize) {
  return gothic(QStringLiteral("IPAGothic"), pixelSize, false);
}

}  // namespace art
