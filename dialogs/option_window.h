// The options dialog frmOption and its design state.
#pragma once

#include "platform/window.h"

namespace moza {

inline constexpr char kOptionCaption[] = "モザリム - おぷしょん";

struct FrmOption {
  FrmOption();
  FrmOption(const FrmOption&) = delete;
  FrmOption& operator=(const FrmOption&) = delete;

  // Puts the dialog back as designed, as when it is loaded afresh after an unload.
  void resetToDesign();

  Window window{"frmOption", kOptionCaption, BorderStyle::kFixedToolWindow};
  Control pctOpBack{window, "pctOpBack"};
  Control pctOpS1{window, "pctOpS1"};
  Control pctOpS2{window, "pctOpS2", false};
  Control pctOpOk{window, "pctOpOk"};
};

}  // namespace moza
