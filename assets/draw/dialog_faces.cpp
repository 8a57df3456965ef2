// dialog_faces.png: the buttons of the options dialog and the help window, 34 rows each, the
// up look at x 0 and the pressed look at x 176: the two shuffle buttons on blue-violet plates
// and the OK button on an orange-brown one.
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "palette.h"
#include "plate.h"
#include "sheets.h"

namespace art {

namespace {

constexpr int kSheetWidth = 352;
constexpr int kSheetHeight = 102;
constexpr int kPressedColumn = 176;
constexpr int kPressedShift = 3;  // the label moves this far right on a pressed face

constexpr int kShuffleLabelSize = 16;
constexpr int kOkLabelSize = 20;
constexpr int kLabelThreshold = 110;

// A label and the one-pixel edge below and right of it that sets it off from its plate.
struct LabelLook {
  QRgb colour;
  QRgb edge;
};

struct DialogFace {
  int y;
  int width;
  const char* label;  // UTF-8
  int labelSize;      // pixels
  PlateLook plate;
  LabelLook labelLook;
};

constexpr int kFaceHeight = 34;
constexpr PlateLook kShufflePlate{qRgb(85, 95, 170), qRgb(85, 191, 255), kBlack};
constexpr LabelLook kShuffleLabel{qRgb(0, 191, 255), qRgb(40, 44, 100)};
constexpr PlateLook kOkPlate{qRgb(170, 95, 0), kPlateBevelLight, kBlack};
constexpr LabelLook kOkLabel{kPlateLabel, qRgb(206, 138, 50)};
constexpr QPoint kEdgeOffset{1, 1};

constexpr DialogFace kFaces[] = {
    {0, 176, "２～４９面シャッフル", kShuffleLabelSize, kShufflePlate, kShuffleLabel},
    {34, 176, "５２～９９面シャッフル", kShuffleLabelSize, kShufflePlate, kShuffleLabel},
    {68, 80, "OK", kOkLabelSize, kOkPlate, kOkLabel},
};

void drawFace(QImage& sheet, const DialogFace& face, int column, Relief relief, int shift) {
  const QRect rect(column, face.y, face.width, kFaceHeight);
  drawPlate(sheet, rect, face.plate, relief);
  const QRect inside = rect.adjusted(kPlateBevel, kPlateBevel, -kPlateBevel, -kPlateBevel);
  const Stencil label(QString::fromUtf8(face.label), labelFont(face.labelSize), kLabelThreshold);
  const QPoint at = centredIn(inside, label.size()) + QPoint(shift, 0);
  if (!inside.contains(QRect(at, label.size() + QSize(kEdgeOffset.x(), kEdgeOffset.y())))) {
    std::fprintf(stderr, "draw_art: the label %s does not fit its face\n", face.label);
    std::exit(1);
  }
  stamp(sheet, label, at + kEdgeOffset, face.labelLook.edge);
  stamp(sheet, label, at, face.labelLook.colour);
}

}  // namespace

QImage drawDialogFaces() {
  QImage sheet = blankPicture(kSheetWidth, kSheetHeight, kWhite);
  for (const DialogFace& face : kFaces) {
    drawFace(sheet, face, 0, Relief::Raised, 0);
    drawFace(sheet, face, kPressedColumn, Relief::Sunken, kPressedShift);
  }
  return sheet;
}

}  // namespace art
