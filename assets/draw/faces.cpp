// faces.png: the faces of the title window's and the mode windows' buttons. Each face has its
// up look at x 0 and its pressed look at x 84, in a band of 36 rows of its own.
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "palette.h"
#include "plate.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kSheetWidth = 168;
constexpr int kSheetHeight = 396;
constexpr int kPressedColumn = 84;
constexpr int kPressedShift = 2;  // the label moves this far right on a pressed face

// How the labels are lettered, and the engraved edge that sets them into the wood.
constexpr int kLabelPixelSize = 16;
constexpr int kLabelThreshold = 110;
constexpr QPoint kEngraveOffset{1, 1};
constexpr int kEngraveLift = 34;  // how much lighter than the plate the engraved edge is

enum class Mark { Label, Back, Forward, None };

// The single chevron of the one-stage moves and the double one of the ten-stage moves.
constexpr ChevronShape kSingleChevron{1, 16, 5, 0};
constexpr ChevronShape kDoubleChevron{2, 12, 4, 7};
constexpr ChevronShape kNoChevron{0, 0, 0, 0};

struct Face {
  int y;
  int width;
  int height;
  Mark mark;
  ChevronShape chevron;  // for Back and Forward
  const char* label;     // for Label: the word, UTF-8
  bool hasPressed;       // the blank plate is never pressed
};

constexpr Face kFaces[] = {
    {0, 84, 36, Mark::Label, kNoChevron, "りすたーと", true},
    {36, 48, 24, Mark::Back, kDoubleChevron, "", true},
    {72, 60, 30, Mark::Back, kSingleChevron, "", true},
    {108, 84, 36, Mark::None, kNoChevron, "", false},
    {144, 60, 30, Mark::Forward, kSingleChevron, "", true},
    {180, 48, 24, Mark::Forward, kDoubleChevron, "", true},
    {216, 84, 36, Mark::Label, kNoChevron, "えんど", true},
    {252, 84, 36, Mark::Label, kNoChevron, "すたーと", true},
    {288, 84, 36, Mark::Label, kNoChevron, "おぷしょん", true},
    {324, 84, 36, Mark::Label, kNoChevron, "めいく", true},
    {360, 84, 36, Mark::Label, kNoChevron, "へるぷ", true},
};

constexpr PlateLook kFaceLook{kPlateBrown, kPlateBevelLight, kBlack};

void failTooWide(const char* label) {
  std::fprintf(stderr, "draw_art: the label %s does not fit its face\n", label);
  std::exit(1);
}

// The face's word or chevrons at offset from their place, in one colour.
void drawMark(QImage& sheet, const Face& face, const QRect& inside, QPoint offset, QRgb colour) {
  switch (face.mark) {
    case Mark::Label: {
      const Stencil label(QString::fromUtf8(face.label), labelFont(kLabelPixelSize),
                          kLabelThreshold);
      const QRect placed(centredIn(inside, label.size()) + offset, label.size());
      if (!inside.contains(placed)) failTooWide(face.label);
      stamp(sheet, label, placed.topLeft(), colour);
      break;
    }
    case Mark::Back:
    case Mark::Forward:
      drawChevrons(sheet, inside.translated(offset), face.chevron,
                   face.mark == Mark::Back ? Pointing::Left : Pointing::Right, colour);
      break;
    case Mark::None:
      break;
  }
}

void drawFace(QImage& sheet, const Face& face, int column, Relief relief, int shift) {
  const QRect rect(column, face.y, face.width, face.height);
  drawPlate(sheet, rect, kFaceLook, relief);
  const QRect inside = rect.adjusted(kPlateBevel, kPlateBevel, -kPlateBevel, -kPlateBevel);
  const QPoint shifted(shift, 0);
  drawMark(sheet, face, inside, shifted + kEngraveOffset, lighten(kFaceLook.base, kEngraveLift));
  drawMark(sheet, face, inside, shifted, kPlateLabel);
}

}  // namespace

QImage drawFaces() {
  QImage sheet = blankPicture(kSheetWidth, kSheetHeight, kWhite);
  for (const Face& face : kFaces) {
    drawFace(sheet, face, 0, Relief::Raised, 0);
    if (face.hasPressed) drawFace(sheet, face, kPressedColumn, Relief::Sunken, kPressedShift);
  }
  return sheet;
}

}  // namespace art
