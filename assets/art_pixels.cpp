// art_pixels IN.png OUT.pixels: turns one picture of assets/art/ into the form the game embeds
// (see art_pixels.h). Run by the build for every picture.
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Appends the value as four bytes, lowest byte first, which is the order ReadArtWord reads back; a
// width of 120 gives the bytes 0x78, 0, 0, 0.
void PutWord(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2; a failure to read or write exits with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: art_pixels IN.png OUT.pixels\n");
    return 2;
  }
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "art_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string out;
  PutWord(out, static_cast<std::uint32_t>(image.width()));
  PutWord(out, static_cast<std::uint32_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    // After the conversion to Format_RGB32, each scan line is one QRgb per pixel.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The mask clears the alpha byte, so every stored word is 0x00RRGGBB.
    for (int x = 0; x < image.width(); ++x)
      PutWord(out, line[x] & 0xFFFFFF);
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  const bool written =
      file != nullptr && std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // A failed close also returns 1, even when the write itself succeeded.
  if (file != nullptr && std::fclose(file) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "art_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
