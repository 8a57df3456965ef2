// The help page as the game ships it: the note mark is drawn over the spot whose right click
// starts the answer export, and no text lies under the OK button, so that a redrawn page can
// neither hide the export nor put words under OK.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/asset_pictures.h"
#include "render/geometry.h"

namespace moza {
namespace {

// The mottled brown of the page: its ground and its light and dark flecks. Text is blended onto
// the page, so every pixel of another colour is ink.
constexpr Pixel kPageColours[] = {0x3E2616, 0x563A24, 0x2C1A0C};

int Red(Pixel p) {
  return static_cast<int>((p >> 16) & 0xFF);
}
int Green(Pixel p) {
  return static_cast<int>((p >> 8) & 0xFF);
}
int Blue(Pixel p) {
  return static_cast<int>(p & 0xFF);
}

// The note mark is pink: of all the page's lettering, and of the page itself, only its pixels
// have more red and more blue than green.
bool NoteMarkInk(Pixel p) {
  return Red(p) > Green(p) && Blue(p) > Green(p);
}

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  void add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

TEST(HelpPageArtTest, NoteMarkIsDrawnOverTheAnswerExportSpot) {
  const Surface page = LoadAssetPicture(AssetPicture::kHelpPage);
  ASSERT_EQ(page.width(), kHelpPageLayout.width);
  ASSERT_EQ(page.height(), kHelpPageLayout.height);
  // The spot: a right press strictly inside these bounds starts the export.
  const int spotLeft = kNoteMarkOutsideTopLeft.x + 1;
  const int spotTop = kNoteMarkOutsideTopLeft.y + 1;
  const int spotRight = kNoteMarkOutsideBottomRight.x - 1;
  const int spotBottom = kNoteMarkOutsideBottomRight.y - 1;

  Box mark;
  int inkPixels = 0;
  int outsideSpot = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (!NoteMarkInk(page.pixel(x, y))) continue;
      ++inkPixels;
      mark.add(x, y);
      // Anti-aliasing may touch the spot's bounding pixels, no further.
      if (x < kNoteMarkOutsideTopLeft.x || x > kNoteMarkOutsideBottomRight.x ||
          y < kNoteMarkOutsideTopLeft.y || y > kNoteMarkOutsideBottomRight.y) {
        ++outsideSpot;
      }
    }
  }
  ASSERT_GT(inkPixels, 40) << "no note mark on the page";
  // Wherever the player sees the mark, a right click there exports.
  EXPECT_EQ(outsideSpot, 0) << "the mark reaches (" << mark.left << ", " << mark.top << ") to ("
                            << mark.right << ", " << mark.bottom << ")";
  // And the mark stands over the middle of the spot and spans at least half of it each way.
  const int spotMiddleX = (spotLeft + spotRight) / 2;
  const int spotMiddleY = (spotTop + spotBottom) / 2;
  EXPECT_TRUE(mark.left <= spotMiddleX && spotMiddleX <= mark.right)
      << mark.left << "-" << mark.right;
  EXPECT_TRUE(mark.top <= spotMiddleY && spotMiddleY <= mark.bottom)
      << mark.top << "-" << mark.bottom;
  EXPECT_GE(2 * (mark.right - mark.left + 1), spotRight - spotLeft + 1);
  EXPECT_GE(2 * (mark.bottom - mark.top + 1), spotBottom - spotTop + 1);
}

TEST(HelpPageArtTest, NoTextLiesUnderTheOkButton) {
  const Surface page = LoadAssetPicture(AssetPicture::kHelpPage);
  ASSERT_EQ(page.width(), kHelpPageLayout.width);
  int ink = 0;
  Box where;
  for (int y = kHelpOkLayout.top; y < kHelpOkLayout.top + kHelpOkLayout.height; ++y) {
    for (int x = kHelpOkLayout.left; x < kHelpOkLayout.left + kHelpOkLayout.width; ++x) {
      const Pixel p = page.pixel(x, y);
      if (std::find(std::begin(kPageColours), std::end(kPageColours), p) !=
          std::end(kPageColours)) {
        continue;
      }
      ++ink;
      where.add(x, y);
    }
  }
  EXPECT_EQ(ink, 0) << "ink from (" << where.left << ", " << where.top << ") to (" << where.right
                    << ", " << where.bottom << ")";
}

}  // namespace
}  // namespace moza
