// Small pixel-level drawing helpers shared by every sheet of draw_art. All of them write exact
// colours into an opaque picture: nothing here blends or smooths unless it says so.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace art {

// A fresh opaque picture of the given size, filled with one colour.
QImage blankPicture(int width, int height, QRgb fill);

// One pixel; places outside the picture are skipped, so shapes may run over the edge.
void plot(QImage& picture, int x, int y, QRgb colour);
QRgb pixelAt(const QImage& picture, int x, int y);
// The middle of pixel (x, y), for shapes worked out in fractions of a pixel.
QPointF pixelCentre(int x, int y);
void fillRect(QImage& picture, const QRect& rect, QRgb colour);
// A one-pixel outline along the inside of rect.
void frameRect(QImage& picture, const QRect& rect, QRgb colour);

// Adds amount to each of red, green and blue, clamped to 0..255 (a negative amount darkens).
QRgb lighten(QRgb colour, int amount);
// The colour weight/256 of the way from a to b.
QRgb mix(QRgb a, QRgb b, int weight);

// A repeatable scramble of (x, y, salt) into 0..255: texture that comes out the same every run.
int noise(int x, int y, int salt);

// Whether the bevel makes the area stand out (light upper and left edges) or sink in.
enum class Relief { Raised, Sunken };

// A bevel of the given width along the four inner edges of rect. The upper and left bands get
// one colour and the lower and right bands the other; the two corner squares where the bands
// of different colour meet (top-right and bottom-left) get corner.
void drawBevel(QImage& picture, const QRect& rect, int width, QRgb light, QRgb dark, QRgb corner,
               Relief relief);

// A picture drawn as text, one character a pixel and one line a row (a line break right after
// the opening quote of a raw string is skipped). Each character that has an ink in inks is
// plotted in that colour at origin + (column, row); any other character leaves the pixel alone.
struct Ink {
  char key;
  QRgb colour;
};
void drawPattern(QImage& picture, QPoint origin, std::string_view pattern,
                 std::initializer_list<Ink> inks);

// The lines of a pattern as above, without the leading line break.
std::vector<std::string_view> patternRows(std::string_view pattern);

// Text as crisp two-colour pixels: the text is rendered smooth, and every pixel covered at
// least threshold/255 counts as ink. The stencil is cut to the ink.
class Stencil {
 public:
  Stencil(const QString& text, const QFont& font, int threshold);
  int width() const { return ink_.width(); }
  int height() const { return ink_.height(); }
  QSize size() const { return ink_.size(); }
  bool covers(int x, int y) const;

 private:
  QImage coverage_;
  QRect ink_;
  int threshold_;
};

// Plots colour wherever the stencil has ink, its top-left corner at topLeft.
void stamp(QImage& picture, const Stencil& stencil, QPoint topLeft, QRgb colour);

// The top-left corner that centres something of the given size in box (halves round down).
QPoint centredIn(const QRect& box, QSize size);

// Text blended smoothly onto what is there, its pen origin (left end of the baseline) at
// origin. Returns the rectangle of the pixels touched.
QRect drawSmoothText(QImage& picture, QPoint origin, const QString& text, const QFont& font,
                     QRgb colour);

// The bold, proportionally spaced face of the button labels.
QFont labelFont(int pixelSize);
// The plain face of running text.
QFont textFont(int pixelSize);

}  // namespace art
