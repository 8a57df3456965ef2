#include "assets/asset_pictures.h"

#include <QImage>
#include <QString>

namespace moza {

namespace {

const AssetInfo kAssets[] = {
    {"tiles.png", 120, 84},      {"faces.png", 168, 396},       {"dialog_faces.png", 352, 102},
    {"plates.png", 840, 360},    {"corner.png", 192, 120},      {"mode_back.png", 624, 444},
    {"help_page.png", 624, 444}, {"option_back.png", 200, 150}, {"title.png", 324, 276},
    {"medal.png", 50, 50},       {"icon.png", 32, 32},
};

}  // namespace

const AssetInfo& AssetInfoOf(AssetPicture picture) {
  return kAssets[static_cast<int>(picture)];
}

Surface LoadAssetPicture(AssetPicture picture) {
  const AssetInfo& info = AssetInfoOf(picture);
  QImage image(QStringLiteral(":/art/") + QString::fromLatin1(info.file));
  if (image.isNull() || image.width() != info.width || image.height() != info.height) {
    return Surface();
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  Surface surface(info.width, info.height);
  for (int y = 0; y < info.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < info.width; ++x)
      surface.setPixel(x, y, line[x] & 0xFFFFFF);
  }
  return surface;
}

}  // namespace moza
