/*
 * Pixels are kept row by row in one vector of width times height entries. fill and resize mask
 * their fill values to the low 24 bits, and BitBlt clips its rectangle to both surfaces before
 * copying or combining it row by row.
 */
#include "platform/surface.h"

#include <algorithm>

namespace moza {

// Negative sizes become 0, which gives an empty surface with no pixels.
Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Surface::fill(Pixel value) {
  std::fill(pixels_.begin(), pixels_.end(), value & 0xFFFFFF);
}

void Surface::resize(int width, int height, Pixel fill) {
  // At the same size the pixels stay untouched. Otherwise the old picture is copied to the new
  // one's top-left corner, and BitBlt drops whatever lies past the new size.
  if (width == width_ && height == height_) return;
  Surface next(width, height, fill & 0xFFFFFF);
  BitBlt(next, 0, 0, width_, height_, *this, 0, 0, RasterOp::kCopy);
  *this = std::move(next);
}

namespace {

Pixel Combine(Pixel source, Pixel destination, RasterOp op) {
  switch (op) {
    case RasterOp::kCopy:
      return source;
    case RasterOp::kErase:
      // Keeps the source bits that are off in the destination: source 0xFFFFFF over 0x808080 gives
      // 0x7F7F7F.
      return source & ~destination & 0xFFFFFF;
    case RasterOp::kInvert:
      return (source ^ destination) & 0xFFFFFF;
  }
  // Reached only for a value outside the three operations, and then the destination pixel stays as
  // it was.
  return destination;
}

}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
  // Clip against the source, then against the destination, moving both corners together.
  if (sx < 0) {
    // For example, sx = -3, w = 10, dx = 5 becomes sx = 0, w = 7, dx = 8, so the columns skipped
    // in the source are skipped in the destination too.
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (dx < 0) {
    w += dx;
    sx -= dx;
    dx = 0;
  }
  if (dy < 0) {
    h += dy;
    sy -= dy;
    dy = 0;
  }
  w = std::min({w, src.width() - sx, dst.width() - dx});
  h = std::min({h, src.height() - sy, dst.height() - dy});
  // Covers rectangles that clipping left empty, as well as zero or negative sizes passed in.
  if (w <= 0 || h <= 0) return;

  // When the source is the destination, a whole copy of the surface is taken first. That way
  // overlapping rectangles read the original pixels rather than ones already overwritten.
  if (&dst == &src) {
    const Surface copy = src;
    BitBlt(dst, dx, dy, w, h, copy, sx, sy, op);
    return;
  }
  for (int y = 0; y < h; ++y) {
    const Pixel* from = src.row(sy + y) + sx;
    Pixel* to = dst.row(dy + y) + dx;
    if (op == RasterOp::kCopy) {
      std::copy(from, from + w, to);
      continue;
    }
    for (int x = 0; x < w; ++x)
      to[x] = Combine(from[x], to[x], op);
  }
}

}  // namespace moza
