// The form in which the game embeds its pictures: the pixels as a surface keeps them, so that
// reading a picture at run time is a copy rather than a PNG decoding. A picture is its width and
// height, then its 0x00RRGGBB pixels row by row from the top; every value is four bytes, the
// lowest byte first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace moza {

constexpr std::size_t kArtPixelsHeaderBytes = 8;

constexpr std::uint32_t ReadArtWord(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace moza
