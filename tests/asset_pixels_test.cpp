// The game embeds its pictures as plain pixels made from the PNG files under assets/art/ at
// build time; what it reads back must be, pixel for pixel, those PNG files as Qt decodes them.
// This test alone decodes them, so it alone includes Qt's image headers.
#include <gtest/gtest.h>
#include <QImage>
#include <QString>

#include "assets/asset_pictures.h"

namespace moza {
namespace {

TEST(AssetPixelsTest, EveryPictureReadsBackAsItsPngFile) {
  for (int i = 0; i <= static_cast<int>(AssetPicture::kIcon); ++i) {
    const AssetInfo& info = AssetInfoOf(static_cast<AssetPicture>(i));
    const QImage png =
        QImage(QStringLiteral(MOZA_ART_DIR "/") + QString::fromLatin1(info.name) + ".png")
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull()) << info.name;
    const Surface s = LoadAssetPicture(static_cast<AssetPicture>(i));
    ASSERT_EQ(s.width(), png.width()) << info.name;
    ASSERT_EQ(s.height(), png.height()) << info.name;
    int differing = 0;
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x)
        differing += s.pixel(x, y) == (png.pixel(x, y) & 0xFFFFFF) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << info.name;
  }
}

}  // namespace
}  // namespace moza
