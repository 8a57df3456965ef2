/*
 * Composes the play and make boards on the canvas pctJob from tiles of the sheet pctTile, then
 * shows them through PresentCanvas, which copies the whole canvas onto the mode window's pctAction
 * and refreshes it. The drawing functions write only to the canvas, so nothing reaches the screen
 * until PresentCanvas runs. Whole-board drawing walks the cells row by row through DrawBoardCell
 * or DrawPictureCell, and DrawTileBlock copies blocks of whole tiles a pixel row at a time when
 * they fit.
 */
#include "render/board_canvas.h"

#include <algorithm>
#include <cstring>

#include "game/game.h"

namespace moza {

namespace {

// The board surface of a mode window.
Control* BoardSurfaceOf(Game& game, const Window& window) {
  if (&window == &game.frmAction.window) return &game.frmAction.pctAction;
  if (&window == &game.frmMake.window) return &game.frmMake.pctAction;
  return nullptr;
}

}  // namespace

void DrawTile(Game& game, Surface& target, Point tile, int x, int y, RasterOp op) {
  BitBlt(target, x, y, kCell, kCell, game.frmOpen.pctTile.get(), tile.x, tile.y, op);
}

void DrawTileBlock(Game& game, Surface& target, const Point* tiles, int columns, int rows, int x,
                   int y) {
  const Surface& sheet = game.frmOpen.pctTile.get();
  const int count = columns * rows;
  const bool blockInside = x >= 0 && y >= 0 && x + kCell * columns <= target.width() &&
                           y + kCell * rows <= target.height();
  const bool tilesInside = std::all_of(tiles, tiles + count, [&sheet](Point t) {
    return t.x >= 0 && t.y >= 0 && t.x + kCell <= sheet.width() && t.y + kCell <= sheet.height();
  });
  // The pixel-row copy needs the whole block inside the target, every tile inside the sheet, and a
  // target other than the sheet it reads. Tile i goes at column i % columns and row i / columns,
  // so in a 3-column block tile 4 lands at (x + 12, y + 12).
  if (!blockInside || !tilesInside || &target == &sheet) {
    // Whatever needs clipping is drawn tile by tile, as the copy clips it.
    for (int i = 0; i < count; ++i) {
      DrawTile(game, target, tiles[i], x + kCell * (i % columns), y + kCell * (i / columns),
               RasterOp::kCopy);
    }
    return;
  }
  for (int row = 0; row < rows; ++row) {
    const Point* rowTiles = tiles + row * columns;
    for (int v = 0; v < kCell; ++v) {
      Pixel* to = target.row(y + kCell * row + v) + x;
      for (int column = 0; column < columns; ++column) {
        const Point tile = rowTiles[column];
        // One tile row: a copy of a known small size, which the compiler does inline.
        std::memcpy(to + kCell * column, sheet.row(tile.y + v) + tile.x, sizeof(Pixel) * kCell);
      }
    }
  }
}

void DrawMaskedTile(Game& game, Surface& target, Point picture, Point mask, int x, int y) {
  DrawTile(game, target, mask, x, y, RasterOp::kErase);
  DrawTile(game, target, picture, x, y, RasterOp::kInvert);
}

void DrawBoardCell(Game& game, int r, int c, Int16 state) {
  Surface& canvas = game.frmOpen.pctJob.get();
  const Point at = CellPixel(r, c);
  switch (state) {
    case Empty:
      DrawTile(game, canvas, kEmptyTile, at.x, at.y, RasterOp::kCopy);
      break;
    case Piece:
      DrawTile(game, canvas, kPieceTile, at.x, at.y, RasterOp::kCopy);
      break;
    // A mark is drawn over a fresh empty tile, so the masked copy never keeps a piece or an
    // earlier mark underneath.
    case Check:
      DrawTile(game, canvas, kEmptyTile, at.x, at.y, RasterOp::kCopy);
      DrawMaskedTile(game, canvas, kCheckTile, kCheckMaskTile, at.x, at.y);
      break;
    case Question:
      DrawTile(game, canvas, kEmptyTile, at.x, at.y, RasterOp::kCopy);
      DrawMaskedTile(game, canvas, kQuestionTile, kQuestionMaskTile, at.x, at.y);
      break;
    default:
      break;
  }
}

void DrawPictureCell(Game& game, int r, int c, Int16 value) {
  Surface& canvas = game.frmOpen.pctJob.get();
  const Point at = CellPixel(r, c);
  if (value == 1) DrawTile(game, canvas, kPieceTile, at.x, at.y, RasterOp::kCopy);
  if (value == 0) DrawTile(game, canvas, kEmptyTile, at.x, at.y, RasterOp::kCopy);
}

// Only the grid cells are drawn; the clue bands are left as they are.
void DrawEmptyGrid(Game& game) {
  Surface& canvas = game.frmOpen.pctJob.get();
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const Point at = CellPixel(r, c);
      DrawTile(game, canvas, kEmptyTile, at.x, at.y, RasterOp::kCopy);
    }
  }
}

void DrawBoardBackground(Game& game) {
  Surface& canvas = game.frmOpen.pctJob.get();
  DrawEmptyGrid(game);
  // The column-clue band is the strip above the grid from kGridLeft rightward, and the row-clue
  // band is the strip left of the grid from kGridTop down; the top-left corner above the row clues
  // is not drawn.
  for (int y = 0; y < kGridTop; y += kCell) {
    for (int x = kGridLeft; x < kCanvasWidth; x += kCell) {
      DrawTile(game, canvas, kClueBackTile, x, y, RasterOp::kCopy);
    }
  }
  for (int y = kGridTop; y < kCanvasHeight; y += kCell) {
    for (int x = 0; x < kGridLeft; x += kCell) {
      DrawTile(game, canvas, kClueBackTile, x, y, RasterOp::kCopy);
    }
  }
}

void DrawPlayerBoard(Game& game) {
  // An out-of-range playStage is clamped, so 0 shows stage 1's board.
  const int index = std::clamp<int>(game.model.playStage, 1, kStages) - 1;
  const BoardGrid& board = game.model.playerBoards[static_cast<std::size_t>(index)];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      DrawBoardCell(game, r, c, board[r][c]);
  }
}

void DrawEditGrid(Game& game) {
  // makeStage is clamped the same way, into the range of the user's pictures.
  const int index = std::clamp<int>(game.model.makeStage, 1, kCustomStages) - 1;
  const SolutionGrid& picture = game.model.customPictures[static_cast<std::size_t>(index)];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      DrawPictureCell(game, r, c, picture[r][c]);
  }
}

void PresentCanvas(Game& game, Window& window) {
  Control* board = BoardSurfaceOf(game, window);
  // Any window other than the two mode windows gets nothing.
  if (board == nullptr) return;
  BitBlt(board->image, 0, 0, kCanvasWidth, kCanvasHeight, game.frmOpen.pctJob.get(), 0, 0,
         RasterOp::kCopy);
  window.refresh(*board);
}

}  // namespace moza
