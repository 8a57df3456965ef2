// A drawing surface: an image of 0x00RRGGBB pixels that keeps what is drawn on it, and the
// rectangle copy with the three raster operations that all drawing in the game is made of.
#pragma once

#include <cstdint>
#include <vector>

namespace moza {

using Pixel = std::uint32_t;  // 0x00RRGGBB

constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kGrey = 0x808080;

enum class RasterOp {
  kCopy,    // D = S
  kErase,   // D = S AND NOT D
  kInvert,  // D = S XOR D
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Pixel pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  void setPixel(int x, int y, Pixel value) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = value & 0xFFFFFF;
  }
  const std::vector<Pixel>& pixels() const { return pixels_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y * width_); }
  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y * width_); }

  void fill(Pixel value);
  // Changes the size, keeping what lies inside both the old and the new size; new area is `fill`.
  void resize(int width, int height, Pixel fill);

  bool operator==(const Surface& other) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Combines the w x h rectangle of `src` at (sx, sy) into `dst` at (dx, dy), pixel by pixel.
// Whatever falls outside either surface is dropped. Source and destination may be one surface.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op);

}  // namespace moza
