/*
 * Turns the two digit tables into glyphs when the program starts and builds number pictures from
 * them. digitsBitmap lays the glyphs of a string side by side into a Bitmap, smoothTriple enlarges
 * a Bitmap three times with its diagonal steps filled, and stamp plots its ink into a picture.
 * Bitmap::at reads every pixel outside the bitmap as blank, and both smoothTriple's edge tests and
 * stamp rely on that.
 */
#include "pixel_font.h"

#include <array>
#include <string>
#include <vector>

#include "pixels.h"

namespace art {

namespace {

constexpr int kFigureGap = 1;  // font pixels between two figures
constexpr int kFigures = 10;

// The digits 0 to 9 side by side, a space between two digits; '#' is ink.
constexpr std::string_view kWideDigitRows = R"(
.###. .#. .###. .###. ...#. ##### ..##. ##### .###. .###.
#...# ##. #...# #...# ..##. #.... .#... ....# #...# #...#
#...# .#. ....# ....# .#.#. ####. #.... ...#. #...# #...#
#...# .#. ...#. ..##. #..#. ....# ####. ..#.. .###. .####
#...# .#. ..#.. ....# ##### ....# #...# .#... #...# ....#
#...# .#. .#... #...# ...#. #...# #...# .#... #...# ...#.
.###. ### ##### .###. ...#. .###. .###. .#... .###. .##..)";

constexpr std::string_view kNarrowDigitRows = R"(
.##. .#. .##. ###. ..#. #### .##. #### .##. .##.
#..# ##. #..# ...# .##. #... #... ...# #..# #..#
#..# .#. ...# ...# #.#. ###. #... ..#. #..# #..#
#..# .#. ..#. .##. #.#. ...# ###. ..#. .##. .###
#..# .#. .#.. ...# #### ...# #..# .#.. #..# ...#
#..# .#. #... ...# ..#. #..# #..# .#.. #..# ...#
.##. ### #### ###. ..#. .##. .##. .#.. .##. .##.)";

}  // namespace

// Each digit as its rows of '#' and '.', all rows of one digit equally long.
struct PixelFont {
  explicit PixelFont(std::string_view rows);
  std::array<std::vector<std::string>, kFigures> digits;
};

PixelFont::PixelFont(std::string_view rows) {
  // patternRows drops the line break after the raw string's opening quote, so each line is one
  // pixel row across all ten digits, and row i of every glyph comes from line i.
  for (const std::string_view line : patternRows(rows)) {
    std::size_t start = 0;
    for (int figure = 0; figure < kFigures; ++figure) {
      // The tenth glyph has no space after it, so find returns npos and substr with that huge
      // length takes the rest of the line.
      const std::size_t end = line.find(' ', start);
      digits[figure].emplace_back(line.substr(start, end - start));
      start = end + 1;
    }
  }
}

const PixelFont kWideDigits(kWideDigitRows);
const PixelFont kNarrowDigits(kNarrowDigitRows);

namespace {

// figure must be '0' to '9', because its offset from '0' indexes the glyph array.
const std::vector<std::string>& glyphOf(const PixelFont& font, char figure) {
  return font.digits[figure - '0'];
}

int glyphWidth(const std::vector<std::string>& glyph) {
  return static_cast<int>(glyph.front().size());
}

}  // namespace

bool Bitmap::at(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_ && ink_[y * width_ + x];
}

Bitmap digitsBitmap(const PixelFont& font, std::string_view digits) {
  // The width is one gap fewer than the figures, plus each glyph's width. For "12" in the wide
  // font that is 3 for the 1, the gap, and 5 for the 2, which makes 9 columns.
  int width = kFigureGap * (static_cast<int>(digits.size()) - 1);
  for (const char figure : digits)
    width += glyphWidth(glyphOf(font, figure));
  // Digit 0 gives the height for every digit, since each glyph has one row per table line.
  Bitmap bitmap(width, static_cast<int>(font.digits[0].size()));
  int left = 0;
  for (const char figure : digits) {
    const std::vector<std::string>& glyph = glyphOf(font, figure);
    for (int row = 0; row < static_cast<int>(glyph.size()); ++row) {
      for (int column = 0; column < glyphWidth(glyph); ++column) {
        if (glyph[row][column] == '#') bitmap.set(left + column, row);
      }
    }
    left += glyphWidth(glyph) + kFigureGap;
  }
  return bitmap;
}

// The well-known "scale3x" rule: each pixel becomes a 3 x 3 block, and a corner of the block
// takes the colour of two matching neighbours that meet there.
Bitmap smoothTriple(const Bitmap& bitmap) {
  constexpr int kFactor = 3;
  Bitmap result(bitmap.width() * kFactor, bitmap.height() * kFactor);
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      // a to i are the 3 x 3 neighbourhood, with e the pixel itself, and neighbours past the edge
      // read as blank.
      const bool a = bitmap.at(x - 1, y - 1), b = bitmap.at(x, y - 1), c = bitmap.at(x + 1, y - 1);
      const bool d = bitmap.at(x - 1, y), e = bitmap.at(x, y), f = bitmap.at(x + 1, y);
      const bool g = bitmap.at(x - 1, y + 1), h = bitmap.at(x, y + 1), i = bitmap.at(x + 1, y + 1);
      // Suppose e is inked, d and b are blank, and f and h are inked. Then upLeft holds, so the
      // top-left sub-pixel takes d and stays blank, which rounds the outer corner of that step.
      const bool upLeft = d == b && d != h && b != f;
      const bool upRight = b == f && b != d && f != h;
      const bool downLeft = d == h && d != b && h != f;
      const bool downRight = h == f && d != h && b != f;
      // An edge sub-pixel takes the neighbour only when a corner rule holds and the diagonal
      // beyond it differs from e, which keeps straight edges straight.
      const bool block[kFactor][kFactor] = {
          {upLeft ? d : e, (upLeft && e != c) || (upRight && e != a) ? b : e, upRight ? f : e},
          {(upLeft && e != g) || (downLeft && e != a) ? d : e, e,
           (upRight && e != i) || (downRight && e != c) ? f : e},
          {downLeft ? d : e, (downLeft && e != i) || (downRight && e != g) ? h : e,
           downRight ? f : e},
      };
      for (int row = 0; row < kFactor; ++row) {
        for (int column = 0; column < kFactor; ++column) {
          if (block[row][column]) result.set(x * kFactor + column, y * kFactor + row);
        }
      }
    }
  }
  return result;
}

void stamp(QImage& picture, const Bitmap& bitmap, QPoint topLeft, QRgb colour) {
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      // plot skips pixels outside the picture, so a number may be stamped partly off the edge.
      if (bitmap.at(x, y)) plot(picture, topLeft.x() + x, topLeft.y() + y, colour);
    }
  }
}

}  // namespace art
