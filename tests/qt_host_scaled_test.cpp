// The real host on a screen that scales by 2 (this program's main asks Qt for it): input in
// the window's own pixels lands on the cell under the pointer, and the board is painted pixel
// for pixel, each one a sharp 2 x 2 block.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include "qt_game_fixture.h"
#include "render/geometry.h"

namespace moza {
namespace {

TEST(ScaledScreenTest, PressLandsOnTheCellUnderThePointer) {
  QtGameFixture f;
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  const Window& play = game.frmAction.window;
  ASSERT_EQ(f.handle(play).devicePixelRatio(), 2.0) << "the screen does not scale";

  struct Case {
    int x;  // client pixels of the play window
    int y;
    int row;
    int column;
  };
  const int gridX = kBoardLayout.left + kGridLeft;
  const int gridY = kBoardLayout.top + kGridTop;
  const Case cases[] = {
      {gridX, gridY, 0, 0},                                        // the first pixel of the grid
      {gridX + 5 * kCell + 11, gridY + 3 * kCell, 3, 5},           // the last column of a cell
      {gridX + 6 * kCell, gridY + 3 * kCell + 11, 3, 6},           // the first column of the next
      {gridX + 31 * kCell + 11, gridY + 19 * kCell + 11, 19, 31},  // the grid's last pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ASSERT_EQ(ShownBoardCell(game, c.row, c.column), Empty);
    f.click(play, QPoint(c.x, c.y));
    EXPECT_EQ(ShownBoardCell(game, c.row, c.column), Piece);
  }
  int pieces = 0;
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      pieces += ShownBoardCell(game, r, c) == Piece ? 1 : 0;
  }
  EXPECT_EQ(pieces, 4);
}

TEST(ScaledScreenTest, BoardIsPaintedPixelForPixelWithoutSmoothing) {
  QtGameFixture f;
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  const FrmAction& w = game.frmAction;
  f.clickCell(w.window, 3, 5);  // a piece beside empty cells: hard edges to smooth over
  // A right press on the background hides the guide lines, which are drawn over the board.
  f.click(w.window, QPoint(10, kModeClientHeight - 10), Qt::RightButton);
  ASSERT_FALSE(w.ALinX.visible);

  const QImage painted = f.widget(w.window).grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(painted.size(), QSize(2 * kModeClientWidth, 2 * kModeClientHeight));
  const Surface& board = w.pctAction.image;
  int wrong = 0;
  for (int y = 0; y < board.height(); ++y) {
    for (int x = 0; x < board.width(); ++x) {
      const Pixel expected = board.pixel(x, y);
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const QRgb got =
              painted.pixel(2 * (kBoardLayout.left + x) + dx, 2 * (kBoardLayout.top + y) + dy);
          if ((got & 0xFFFFFF) != expected) ++wrong;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace moza
