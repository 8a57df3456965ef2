// title.png: the title window's picture. The name モザリム is spelled in filled cells on a
// little puzzle board under a night sky; below it a wooden tray carries the cross of five
// buttons, and four sunken sockets wait for the medals.
#include <array>
#include <string_view>

#include "palette.h"
#include "pixels.h"
#include "plate.h"
#include "scenery.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kWidth = 324;
constexpr int kHeight = 276;

// The sky: a dithered blend from the top down, with a faint grid of board cells over it.
constexpr std::array<QRgb, 4> kSkyTones = {qRgb(16, 20, 52), qRgb(26, 30, 72), qRgb(38, 38, 92),
                                           qRgb(52, 44, 108)};
constexpr int kSkyGrid = 12;
constexpr int kSkyGridLift = 9;

// The name board: the letters as filled cells on a grid of empty ones.
constexpr int kCell = 7;
constexpr int kBoardColumns = 42;
constexpr int kBoardRows = 11;
constexpr QPoint kBoardTopLeft{15, 12};
constexpr int kBoardFrame = 3;
constexpr QRgb kBoardEmpty = qRgb(206, 226, 248);
constexpr QRgb kBoardLine = qRgb(156, 188, 232);
constexpr QPoint kBoardShadowOffset{4, 4};
constexpr QRgb kBoardShadow = qRgb(8, 10, 30);
constexpr PlateLook kBoardFrameLook{kPlateBrown, kPlateBevelLight, qRgb(60, 36, 16)};

// One letter: its cells, where its top-left cell lies on the board, and its colour.
struct Letter {
  std::string_view cells;
  int column;
  QRgb colour;
};

constexpr std::string_view kMo = R"(
.########.
....#.....
....#.....
##########
....#.....
....#.....
....#.....
....#....#
.....#####)";

constexpr std::string_view kZa = R"(
..#...#.#.#
..#...#.#.#
########...
..#...#....
..#...#....
..#...#....
......#....
.....#.....
...##......)";

constexpr std::string_view kRi = R"(
#.....#
#.....#
#.....#
#.....#
#.....#
......#
.....#.
....#..
..##...)";

constexpr std::string_view kMu = R"(
....#....
....#....
...#.....
...#.....
..#..#...
..#...#..
.#.....#.
.#......#
#########)";

constexpr int kLetterRow = 1;
constexpr std::array<Letter, 4> kLetters = {{
    {kMo, 1, qRgb(236, 76, 126)},
    {kZa, 12, qRgb(246, 152, 36)},
    {kRi, 24, qRgb(60, 182, 92)},
    {kMu, 32, qRgb(64, 118, 226)},
}};
constexpr int kCellBevel = 1;
constexpr int kCellLift = 56;            // the lit upper-left edge of a filled cell
constexpr int kCellShade = -64;          // its shaded lower-right edge
constexpr int kLetterShadowWeight = 48;  // of 256: how much of the letter's colour its shadow has

// The wooden tray under the cross of buttons: a tall bar and a wide bar.
constexpr QRect kTrayTall{114, 114, 96, 144};
constexpr QRect kTrayWide{18, 162, 288, 48};
constexpr WoodLook kTrayWood{qRgb(104, 66, 38), qRgb(86, 52, 28), qRgb(122, 80, 48), 3};
constexpr int kTrayBevel = 2;
constexpr QRgb kTrayShadow = qRgb(48, 28, 12);
constexpr QRgb kTrayLight = qRgb(164, 118, 78);

// The medal sockets: exactly where the medals appear, sunken, each with a faint star.
constexpr int kMedalSize = 50;
constexpr std::array<QPoint, 4> kMedalPlaces = {{{41, 108}, {233, 108}, {41, 214}, {233, 214}}};
constexpr QRgb kSocketFloor = qRgb(30, 24, 56);
constexpr QRgb kSocketShadow = qRgb(8, 8, 24);
constexpr QRgb kSocketLight = qRgb(92, 84, 150);
constexpr int kSocketBevel = 2;
constexpr StarPalette kSocketStar{qRgb(46, 40, 84), qRgb(42, 36, 78), qRgb(36, 30, 68),
                                  qRgb(56, 50, 100)};
constexpr double kSocketStarOuter = 18.0;
constexpr double kSocketStarInner = 7.5;
constexpr double kSocketStarDrop = 1.5;  // below the socket's middle, as a star looks centred

// Stars of the sky, each placed by hand where nothing else is.
struct SkyStar {
  QPoint at;
  Twinkle kind;
  QRgb core;
  QRgb rays;
};
constexpr QRgb kWhiteStar = qRgb(255, 255, 255);
constexpr QRgb kPaleYellow = qRgb(255, 240, 150);
constexpr QRgb kPaleBlue = qRgb(150, 190, 255);
constexpr QRgb kPink = qRgb(255, 150, 200);
constexpr QRgb kDimBlue = qRgb(90, 110, 190);
constexpr std::array<SkyStar, 16> kSkyStars = {{
    {{6, 6}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{318, 4}, Twinkle::Dot, kWhiteStar, kWhiteStar},
    {{8, 98}, Twinkle::Cross, kWhiteStar, kDimBlue},
    {{24, 140}, Twinkle::Dot, kPaleBlue, kPaleBlue},
    {{100, 100}, Twinkle::Dot, kPink, kPink},
    {{222, 100}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{312, 100}, Twinkle::Sparkle, kWhiteStar, kPaleBlue},
    {{302, 140}, Twinkle::Dot, kWhiteStar, kWhiteStar},
    {{98, 130}, Twinkle::Cross, kPaleYellow, kDimBlue},
    {{224, 128}, Twinkle::Dot, kPaleBlue, kPaleBlue},
    {{10, 230}, Twinkle::Sparkle, kPaleYellow, kDimBlue},
    {{28, 266}, Twinkle::Dot, kPink, kPink},
    {{102, 240}, Twinkle::Dot, kWhiteStar, kWhiteStar},
    {{222, 262}, Twinkle::Cross, kWhiteStar, kDimBlue},
    {{300, 226}, Twinkle::Dot, kPaleYellow, kPaleYellow},
    {{316, 262}, Twinkle::Dot, kPaleBlue, kPaleBlue},
}};

void drawSky(QImage& picture) {
  fillDitheredGradient(picture, picture.rect(), kSkyTones);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x % kSkyGrid == kSkyGrid - 1 || y % kSkyGrid == kSkyGrid - 1) {
        plot(picture, x, y, lighten(pixelAt(picture, x, y), kSkyGridLift));
      }
    }
  }
  for (const SkyStar& star : kSkyStars)
    drawTwinkle(picture, star.at, star.kind, star.core, star.rays);
}

void drawNameBoard(QImage& picture) {
  const QRect cells(kBoardTopLeft, QSize(kBoardColumns * kCell, kBoardRows * kCell));
  const QRect framed = cells.adjusted(-kBoardFrame, -kBoardFrame, kBoardFrame, kBoardFrame);
  fillRect(picture, framed.translated(kBoardShadowOffset), kBoardShadow);
  drawPlate(picture, framed, kBoardFrameLook, Relief::Raised);
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const QRect cell(cells.left() + column * kCell, cells.top() + row * kCell, kCell, kCell);
      fillRect(picture, cell, kBoardEmpty);
      fillRect(picture, QRect(cell.right(), cell.top(), 1, kCell), kBoardLine);
      fillRect(picture, QRect(cell.left(), cell.bottom(), kCell, 1), kBoardLine);
    }
  }
  // Each letter casts a pale shadow one cell down and right, then the letter goes on top.
  for (const bool shadow : {true, false}) {
    for (const Letter& letter : kLetters) {
      const auto rows = patternRows(letter.cells);
      for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
          if (rows[row][column] != '#') continue;
          const QRect cell(cells.left() + (letter.column + column) * kCell,
                           cells.top() + (kLetterRow + row) * kCell, kCell, kCell);
          if (shadow) {
            fillRect(picture, cell.translated(kCell, kCell).adjusted(0, 0, -1, -1),
                     mix(kBoardEmpty, letter.colour, kLetterShadowWeight));
            continue;
          }
          fillRect(picture, cell, letter.colour);
          drawBevel(picture, cell, kCellBevel, lighten(letter.colour, kCellLift),
                    lighten(letter.colour, kCellShade), letter.colour, Relief::Raised);
        }
      }
    }
  }
}

bool onTray(int x, int y) {
  return kTrayTall.contains(x, y) || kTrayWide.contains(x, y);
}

void drawTray(QImage& picture) {
  const QRect bounds = kTrayTall | kTrayWide;
  fillWood(picture, bounds, kTrayWood);
  // Wood only on the cross itself: the corners of the bounding box get the sky back.
  QImage sky = blankPicture(kWidth, kHeight, kBlack);
  drawSky(sky);
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
      if (!onTray(x, y)) plot(picture, x, y, pixelAt(sky, x, y));
    }
  }
  drawRegionBevel(picture, bounds, onTray, kTrayBevel, kTrayShadow, kTrayLight);
}

void drawSockets(QImage& picture) {
  for (const QPoint place : kMedalPlaces) {
    const QRect socket(place, QSize(kMedalSize, kMedalSize));
    fillRect(picture, socket, kSocketFloor);
    drawBevel(picture, socket, kSocketBevel, kSocketLight, kSocketShadow, kSocketFloor,
              Relief::Sunken);
    const QPointF centre(place.x() + kMedalSize / 2.0,
                         place.y() + kMedalSize / 2.0 + kSocketStarDrop);
    drawFacetedStar(picture, {centre, kSocketStarOuter, kSocketStarInner}, kSocketStar);
  }
}

}  // namespace

QImage drawTitle() {
  QImage picture = blankPicture(kWidth, kHeight, kBlack);
  drawSky(picture);
  drawNameBoard(picture);
  drawTray(picture);
  drawSockets(picture);
  return picture;
}

}  // namespace art
