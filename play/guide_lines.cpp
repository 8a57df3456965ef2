// The two guide lines over the board, which follow the pointer to the edges of the hovered cell.
#include "game/game.h"
#include "play/play_mode.h"
#include "render/geometry.h"

namespace moza {

namespace {

constexpr float kShortLineX2 = kGridLeft - 1;     // 191: across the row-clue band
constexpr float kLongLineX2 = kCanvasWidth - 1;   // 575: to the right edge of the grid
constexpr float kShortLineY2 = kGridTop - 1;      // 119: across the column-clue band
constexpr float kLongLineY2 = kCanvasHeight - 1;  // 359: to the lower edge of the grid

bool LinesLong(const FrmAction& w) {
  return w.ALinX.x2 == kLongLineX2;
}

void ShowLineState(Game& game) {
  FrmAction& w = game.frmAction;
  if (!w.ALinX.visible) {
    w.window.setCaption(kPlayCaptionLinesHidden);
  } else {
    w.window.setCaption(LinesLong(w) ? kPlayCaptionLinesLong : kPlayCaptionLinesShort);
  }
}

}  // namespace

void MoveGuideLines(Game& game, float x, float y) {
  FrmAction& w = game.frmAction;
  if (!w.ALinX.visible || x < kGridLeft || y < kGridTop) return;
  const int colNo = WholePixel(x) / kCell - 15;
  const int rowNo = WholePixel(y) / kCell - 9;
  w.ALinX.y1 = static_cast<float>(kGridTop + kCell * rowNo);
  w.ALinX.y2 = w.ALinX.y1;
  w.ALinY.x1 = static_cast<float>(kGridLeft + kCell * colNo);
  w.ALinY.x2 = w.ALinY.x1;
  w.window.refresh(w.pctAction);
}

void GuideLinesPress(Game& game, int button) {
  FrmAction& w = game.frmAction;
  const bool show = button == kLeftButton;
  w.ALinX.visible = show;
  w.ALinY.visible = show;
  ShowLineState(game);
  w.window.refresh(w.pctAction);
}

void GuideLinesDoubleClick(Game& game) {
  FrmAction& w = game.frmAction;
  if (w.ALinX.x2 == kShortLineX2) {
    w.ALinX.x2 = kLongLineX2;
    w.ALinY.y2 = kLongLineY2;
  } else {
    w.ALinX.x2 = kShortLineX2;
    w.ALinY.y2 = kShortLineY2;
  }
  ShowLineState(game);
  w.window.refresh(w.pctAction);
}

}  // namespace moza
