// The play window frmAction and its design state.
#pragma once

#include "platform/window.h"

namespace moza {

inline constexpr char kPlayCaptionLinesLong[] = "モザリム - あくしょん - ★★";
inline constexpr char kPlayCaptionLinesShort[] = "モザリム - あくしょん - ★☆";
inline constexpr char kPlayCaptionLinesHidden[] = "モザリム - あくしょん - ☆☆";
inline constexpr char kPlayCaptionSolved[] = "モザリム - ★☆★ 合格！ ★☆★";
inline constexpr char kPlayCaption[] = "モザリム - あくしょん";

struct FrmAction {
  FrmAction();
  FrmAction(const FrmAction&) = delete;
  FrmAction& operator=(const FrmAction&) = delete;

  Window window{"frmAction", kPlayCaptionLinesShort, BorderStyle::kFixedSingle};
  Control pctBack{window, "pctBack"};
  Control pctJB{window, "pctJB", false};  // the snapshot of a solved board
  Control pctAction{window, "pctAction"};
  Control pctRef{window, "pctRef"};
  Control pct00{window, "pct00"};
  Control pct0{window, "pct0"};
  Control pctPage{window, "pctPage"};
  Control pct1{window, "pct1"};
  Control pct11{window, "pct11"};
  Control pctEnd{window, "pctEnd"};
  Line ALinX;  // the horizontal guide line, inside pctAction
  Line ALinY;  // the vertical guide line, inside pctAction
  Timer tmrOk{window};
};

}  // namespace moza
