// icon.png: the window icon, a corner of a puzzle board with a gold star over it, drawn in the
// sixteen colours of old desktop icons.
#include <string_view>

#include "palette.h"
#include "pixels.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kSize = 32;

// Eight by eight cells of four pixels: three of colour, then one of grid line.
constexpr int kCells = 8;
constexpr int kCellPitch = 4;

constexpr std::string_view kBoard = R"(
##......
###....#
.##...##
..#..###
.....##.
....##..
...##...
..##....)";

// The sixteen-colour set this icon keeps to.
constexpr QRgb kLine = qRgb(128, 128, 128);
constexpr QRgb kEmpty = qRgb(255, 255, 255);
constexpr QRgb kPiece = qRgb(0, 0, 255);
constexpr QRgb kPieceShade = qRgb(0, 0, 128);
constexpr StarShape kStar{{20.0, 20.4}, 12.0, 5.0};
constexpr StarPalette kGold{qRgb(255, 255, 0), qRgb(255, 255, 0), qRgb(128, 128, 0), qRgb(0, 0, 0)};
constexpr QPoint kGlint{16, 16};
constexpr QRgb kGlintColour = qRgb(255, 255, 255);
constexpr QRgb kFrame = qRgb(0, 0, 128);

void drawCell(QImage& icon, int row, int column, bool filled) {
  const QRect cell(column * kCellPitch, row * kCellPitch, kCellPitch - 1, kCellPitch - 1);
  fillRect(icon, cell, filled ? kPiece : kEmpty);
  if (filled) plot(icon, cell.right(), cell.bottom(), kPieceShade);
}

}  // namespace

QImage drawIcon() {
  QImage icon = blankPicture(kSize, kSize, kLine);
  const auto rows = patternRows(kBoard);
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      drawCell(icon, row, column, rows[row][column] == '#');
    }
  }
  frameRect(icon, icon.rect(), kFrame);
  drawFacetedStar(icon, kStar, kGold);
  plot(icon, kGlint.x(), kGlint.y(), kGlintColour);
  return icon;
}

}  // namespace art
