/*
 * Loads embedded pictures from Qt resources named ":/art/NAME.pixels". AssetInfoOf indexes kAssets
 * by the enum's value, so the table must stay in AssetPicture's declaration order.
 * LoadAssetPicture checks the data's length and its two header words against the table's width and
 * height. It then copies each pixel word, masked to 24 bits, into a Surface row by row. Any
 * mismatch returns an empty Surface.
 */
#include "assets/asset_pictures.h"

#include <QByteArray>
#include <QResource>
#include <QString>

#include "assets/art_pixels.h"

namespace moza {

namespace {

const AssetInfo kAssets[] = {
    {"tiles", 120, 84},      {"faces", 168, 396},       {"dialog_faces", 352, 102},
    {"plates", 840, 360},    {"corner", 192, 120},      {"mode_back", 624, 444},
    {"help_page", 624, 444}, {"option_back", 200, 150}, {"title", 324, 276},
    {"medal", 50, 50},       {"icon", 32, 32},
};

}  // namespace

const AssetInfo& AssetInfoOf(AssetPicture picture) {
  return kAssets[static_cast<int>(picture)];
}

Surface LoadAssetPicture(AssetPicture picture) {
  const AssetInfo& info = AssetInfoOf(picture);
  const QResource resource(QStringLiteral(":/art/") + QString::fromLatin1(info.name) +
                           QStringLiteral(".pixels"));
  const QByteArray bytes = resource.uncompressedData();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::size_t pixels = static_cast<std::size_t>(info.width) * info.height;
  // For tiles, 120 by 84 gives 10080 pixels, so the data must be 8 + 40320 = 40328 bytes; empty
  // data fails this test before any header is read.
  if (static_cast<std::size_t>(bytes.size()) != kArtPixelsHeaderBytes + 4 * pixels ||
      ReadArtWord(data) != static_cast<std::uint32_t>(info.width) ||
      ReadArtWord(data + 4) != static_cast<std::uint32_t>(info.height)) {
    return Surface();
  }
  Surface surface(info.width, info.height);
  const unsigned char* from = data + kArtPixelsHeaderBytes;
  for (int y = 0; y < info.height; ++y) {
    Pixel* to = surface.row(y);
    for (int x = 0; x < info.width; ++x, from += 4)
      to[x] = ReadArtWord(from) & 0xFFFFFF;
  }
  return surface;
}

}  // namespace moza
