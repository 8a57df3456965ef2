// The editor window frmMake and its design state.
#pragma once

#include "platform/window.h"

namespace moza {

inline constexpr char kMakeCaption[] = "モザリム - めいく";

// Copying is deleted because each control is built with a reference to this object's own window.
struct FrmMake {
  FrmMake();
  FrmMake(const FrmMake&) = delete;
  FrmMake& operator=(const FrmMake&) = delete;

  // A fixed single border, unlike the options dialog's tool-window border.
  Window window{"frmMake", kMakeCaption, BorderStyle::kFixedSingle};
  Control pctBack{window, "pctBack"};
  // The board surface whose presses and drags paint cells.
  Control pctAction{window, "pctAction"};
  Control pctRef{window, "pctRef"};
  Control pct00{window, "pct00"};
  Control pct0{window, "pct0"};
  Control pctPage{window, "pctPage"};
  Control pct1{window, "pct1"};
  Control pct11{window, "pct11"};
  Control pctEnd{window, "pctEnd"};
};

}  // namespace moza
