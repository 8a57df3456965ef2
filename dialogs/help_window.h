// The help window frmHelp and its design state.
#pragma once

#include "platform/window.h"

namespace moza {

inline constexpr char kHelpCaption[] = "モザリム - へるぷ";

struct FrmHelp {
  FrmHelp();
  FrmHelp(const FrmHelp&) = delete;
  FrmHelp& operator=(const FrmHelp&) = delete;

  Window window{"frmHelp", kHelpCaption, BorderStyle::kFixedDialog};
  Control pctHeBack{window, "pctHeBack"};
  Control pctHeOk{window, "pctHeOk"};
};

}  // namespace moza
