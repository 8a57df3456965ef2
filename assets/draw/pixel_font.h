// Hand-made pixel digits, so that every number in the game is sharp at its size: the wide
// digits of single-figure clue numbers and of the stage plates, and the narrow digits that
// let two figures share a 12-pixel clue tile.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <string_view>
#include <vector>

namespace art {

struct PixelFont;

extern const PixelFont kWideDigits;    // 7 rows, up to 5 columns
extern const PixelFont kNarrowDigits;  // 7 rows, up to 4 columns

// A two-colour picture: ink or no ink at each pixel.
class Bitmap {
 public:
  Bitmap(int width, int height) : width_(width), height_(height), ink_(width * height, false) {}
  int width() const { return width_; }
  int height() const { return height_; }
  QSize size() const { return {width_, height_}; }
  // Pixels outside the bitmap have no ink.
  bool at(int x, int y) const;
  void set(int x, int y) { ink_[y * width_ + x] = true; }

 private:
  int width_;
  int height_;
  std::vector<bool> ink_;
};

// The digits side by side, one font pixel of space between figures.
Bitmap digitsBitmap(const PixelFont& font, std::string_view digits);

// The bitmap three times as large, with its diagonal steps filled in so that slopes and
// round parts stay smooth instead of turning into big stairs.
Bitmap smoothTriple(const Bitmap& bitmap);

// Plots colour at every ink pixel, the bitmap's top-left corner at topLeft.
void stamp(QImage& picture, const Bitmap& bitmap, QPoint topLeft, QRgb colour);

}  // namespace art
