// The board canvas pctJob: the whole board of play and make mode is composed on it from 12 x 12
// tiles of the tile sheet, and shown by copying the whole canvas onto a mode window's pctAction.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"
#include "render/geometry.h"
#include "store/model.h"

namespace moza {

struct Game;

// The canvas pixel of cell (r, c).
constexpr Point CellPixel(int r, int c) {
  return Point{kGridLeft + kCell * c, kGridTop + kCell * r};
}

// Copies one whole tile of the tile sheet.
void DrawTile(Game& game, Surface& target, Point tile, int x, int y, RasterOp op);
// A plain copy of a block of whole tiles: `tiles` names `columns` x `rows` tiles row by row,
// drawn side by side with the first one's top-left corner at (x, y). The same as copying each
// tile in turn, but done a row of pixels at a time.
void DrawTileBlock(Game& game, Surface& target, const Point* tiles, int columns, int rows, int x,
                   int y);
// An erase with the mask, then an invert with the picture: the destination is kept outside the
// picture's shape.
void DrawMaskedTile(Game& game, Surface& target, Point picture, Point mask, int x, int y);

// One board cell by its state; a value outside 0..3 draws nothing.
void DrawBoardCell(Game& game, int r, int c, Int16 state);
// One picture cell: 1 a piece, 0 an empty cell, anything else nothing.
void DrawPictureCell(Game& game, int r, int c, Int16 value);

void DrawEmptyGrid(Game& game);
void DrawBoardBackground(Game& game);
void DrawPlayerBoard(Game& game);
void DrawEditGrid(Game& game);
// Copies the whole canvas onto the window's board surface and brings it to the screen.
void PresentCanvas(Game& game, Window& window);

}  // namespace moza
