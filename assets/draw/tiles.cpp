// tiles.png: the 12 x 12 tiles the board is built from, on a sheet of 10 x 7 places. Each tile
// is drawn pixel by pixel so that the masks match their pictures exactly: a mask is black
// exactly where its picture is not pure white, and every picture is pure white around its shape.
#include <QPoint>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "palette.h"
#include "pixel_font.h"
#include "pixels.h"
#include "sheets.h"

namespace art {

namespace {

constexpr int kSheetWidth = 120;
constexpr int kSheetHeight = 84;
constexpr int kTile = 12;

// Where each tile lies on the sheet (top-left pixel).
constexpr QPoint kEmptyTile{0, 0};
constexpr QPoint kPieceTile{12, 0};
constexpr QPoint kClueBackTile{24, 0};
constexpr QPoint kProgressStarTile{36, 0};
constexpr QPoint kCurrentStarTile{48, 0};
constexpr QPoint kCustomCurrentStarTile{60, 0};
constexpr QPoint kCheckTile{0, 12};
constexpr QPoint kCheckMaskTile{12, 12};
constexpr QPoint kStarMaskTile{36, 12};
constexpr QPoint kQuestionTile{0, 24};
constexpr QPoint kQuestionMaskTile{12, 24};
// The number tiles: n at (12 * (n % 10), kNumberTop + 12 * (n / 10)).
constexpr int kNumberTop = 36;
constexpr int kNumberCount = 36;
constexpr int kNumbersPerRow = 10;

// Colours of this sheet only.
constexpr QRgb kCellDot = qRgb(150, 186, 236);
constexpr QRgb kClueGrain = qRgb(136, 92, 54);
constexpr QRgb kClueEdge = qRgb(178, 132, 88);
constexpr QRgb kStarLight = qRgb(255, 246, 160);
constexpr QRgb kCheckBrown = qRgb(150, 82, 24);
constexpr QRgb kCheckShade = qRgb(100, 50, 10);
constexpr QRgb kQuestionRed = qRgb(226, 28, 36);
constexpr QRgb kQuestionShade = qRgb(150, 10, 20);

// The pictures, one character a pixel. '.' is white; the other keys are listed with each
// drawing.
constexpr std::string_view kEmptyPicture = R"(
############
#..........#
#.o......o.#
#..........#
#..........#
#..........#
#..........#
#..........#
#..........#
#.o......o.#
#..........#
############)";

constexpr std::string_view kPiecePicture = R"(
bbbbbbbbbbbs
bbbbbbbbbbbs
bbbbbbbbbbbs
bbbsbbbbbbbs
bbbbbbbbbbbs
bbbbbbbsbbbs
bbbbbbbbbbbs
bbbbbbbbbbbs
bbsbbbbbbsbs
bbbbbbbbbbbs
bbbbbbbbbbbs
ssssssssssss)";

constexpr std::string_view kClueBackPicture = R"(
lbbbbbbbbbbb
lbbbbggggbbb
lbbbbbbbbbbb
lgggbbbbbbbb
lbbbbbbbgggb
lbbbbbbbbbbb
lbbggggbbbbb
lbbbbbbbbbbg
lbbbbbbbbbbb
lbbbbbgggbbb
lggbbbbbbbbb
lbbbbbbbbbbb)";

// The one outline of the three stars: 'Y' inside, 'E' on its edge, 'S' on its shaded
// (lower right) edge, 'H' a highlight, 'e' the eyes of the custom star.
constexpr std::string_view kStarPicture = R"(
............
.....EE.....
....EHYE....
....EHYS....
.EEEEYYSSSS.
..EYYYYYYS..
...EYeeYS...
...EYYYYS...
..EYYSSYYS..
..EYS..SYS..
.ESS....SSS.
............)";

// The check mark: 'c' the mark, 's' its shaded edge.
constexpr std::string_view kCheckPicture = R"(
............
............
.........cc.
........cccs
.......cccs.
.cc...cccs..
.ccc.cccs...
..cccccs....
...cccs.....
....cs......
............
............)";

// The question mark: 'r' the mark, 's' its shaded edge.
constexpr std::string_view kQuestionPicture = R"(
............
....rrrr....
...rr..rr...
...rrs.rrs..
....s..rrs..
......rrs...
.....rrs....
.....rrs....
......s.....
.....rr.....
.....rrs....
......ss....)";

void drawCells(QImage& sheet) {
  drawPattern(sheet, kEmptyTile, kEmptyPicture,
              {{'#', kCellFrame}, {'.', kCellLight}, {'o', kCellDot}});
  drawPattern(sheet, kPieceTile, kPiecePicture, {{'b', kPieceBlue}, {'s', kPieceShade}});
  drawPattern(sheet, kClueBackTile, kClueBackPicture,
              {{'l', kClueEdge}, {'b', kClueBrown}, {'g', kClueGrain}});
}

void drawStars(QImage& sheet) {
  drawPattern(sheet, kProgressStarTile, kStarPicture,
              {{'E', kStarYellow},
               {'Y', kStarYellow},
               {'e', kStarYellow},
               {'H', kStarLight},
               {'S', kStarShade}});
  drawPattern(sheet, kCurrentStarTile, kStarPicture,
              {{'E', kStarRose},
               {'S', kStarRose},
               {'Y', kStarYellow},
               {'e', kStarYellow},
               {'H', kStarLight}});
  drawPattern(sheet, kCustomCurrentStarTile, kStarPicture,
              {{'E', kStarRose},
               {'S', kStarRose},
               {'Y', kStarYellow},
               {'e', kStarRose},
               {'H', kStarLight}});
}

void drawMarks(QImage& sheet) {
  drawPattern(sheet, kCheckTile, kCheckPicture, {{'c', kCheckBrown}, {'s', kCheckShade}});
  drawPattern(sheet, kQuestionTile, kQuestionPicture, {{'r', kQuestionRed}, {'s', kQuestionShade}});
}

// A mask: black wherever the picture at from is not pure white.
void drawMaskOf(QImage& sheet, QPoint from, QPoint to) {
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const bool shape = pixelAt(sheet, from.x() + x, from.y() + y) != kWhite;
      plot(sheet, to.x() + x, to.y() + y, shape ? kBlack : kWhite);
    }
  }
}

// Stops draw_art when a picture and its mask disagree anywhere: the game draws the picture
// through the mask, so a pixel that one has and the other lacks shows as a speck.
void requireMaskFits(const QImage& sheet, QPoint picture, QPoint mask, const char* name) {
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const bool shape = pixelAt(sheet, picture.x() + x, picture.y() + y) != kWhite;
      const QRgb masked = pixelAt(sheet, mask.x() + x, mask.y() + y);
      if (masked != (shape ? kBlack : kWhite)) {
        std::fprintf(stderr, "draw_art: %s does not fit its mask at (%d, %d)\n", name, x, y);
        std::exit(1);
      }
    }
  }
}

// A clue number: one figure in the wide digits, two in the narrow ones, centred on the tile.
void drawNumber(QImage& sheet, int n) {
  const QRect tile(kTile * (n % kNumbersPerRow), kNumberTop + kTile * (n / kNumbersPerRow), kTile,
                   kTile);
  const std::string figures = std::to_string(n);
  const PixelFont& font = figures.size() == 1 ? kWideDigits : kNarrowDigits;
  const Bitmap number = digitsBitmap(font, figures);
  stamp(sheet, number, centredIn(tile, number.size()), kBlack);
}

}  // namespace

QImage drawTiles() {
  QImage sheet = blankPicture(kSheetWidth, kSheetHeight, kWhite);
  drawCells(sheet);
  drawStars(sheet);
  drawMarks(sheet);
  drawMaskOf(sheet, kProgressStarTile, kStarMaskTile);
  drawMaskOf(sheet, kCheckTile, kCheckMaskTile);
  drawMaskOf(sheet, kQuestionTile, kQuestionMaskTile);
  for (int n = 0; n < kNumberCount; ++n)
    drawNumber(sheet, n);
  // All three stars go through the one star mask.
  requireMaskFits(sheet, kProgressStarTile, kStarMaskTile, "the progress star");
  requireMaskFits(sheet, kCurrentStarTile, kStarMaskTile, "the current star");
  requireMaskFits(sheet, kCustomCurrentStarTile, kStarMaskTile, "the custom current star");
  requireMaskFits(sheet, kCheckTile, kCheckMaskTile, "the check mark");
  requireMaskFits(sheet, kQuestionTile, kQuestionMaskTile, "the question mark");
  return sheet;
}

}  // namespace art
