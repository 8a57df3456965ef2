#include "play/play_window.h"

namespace moza {

namespace {

constexpr Pixel kGuideLineXColor = 0x80FF80;  // light green
constexpr Pixel kGuideLineYColor = 0x00FF00;  // green
constexpr int kGuideLineWidth = 2;

}  // namespace

FrmAction::FrmAction() {
  window.backColor = kGrey;
  window.controls = {&pctBack, &pctJB,   &pctAction, &pctRef, &pct00,
                     &pct0,    &pctPage, &pct1,      &pct11,  &pctEnd};
  window.timers = {&tmrOk};
  // At design the lines are shown and short but stand outside the board surface.
  ALinX = Line{0, 600, 191, 601, kGuideLineXColor, kGuideLineWidth, true};
  ALinY = Line{600, 0, 601, 119, kGuideLineYColor, kGuideLineWidth, true};
  pctAction.lines = {&ALinX, &ALinY};
}

}  // namespace moza
