// Sheets of made-up pixels for tests that must tell one drawing from another whatever art the
// game ships with.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace moza {

// A colour that is neither white nor black and differs from pixel to pixel and sheet to sheet.
inline Pixel Colour(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                    static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0x7F7F7F) + 0x202020;
}

inline Surface PatternSheet(int w, int h, int salt) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      s.setPixel(x, y, Colour(x, y, salt));
  }
  return s;
}

}  // namespace moza
