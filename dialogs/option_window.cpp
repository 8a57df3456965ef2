/*
 * Sets the options dialog's fixed window settings and control order once, and restores its
 * designed caption and picture visibility on each reload.
 */
#include "dialogs/option_window.h"

namespace moza {

FrmOption::FrmOption() {
  window.minButton = false;
  window.showInTaskbar = false;
  window.loaded = false;
  window.controls = {&pctOpBack, &pctOpS1, &pctOpS2, &pctOpOk};
}

void FrmOption::resetToDesign() {
  window.setCaption(kOptionCaption);
  pctOpS1.setVisible(true);
  pctOpS2.setVisible(false);
  pctOpOk.setVisible(true);
  window.loaded = true;
}

}  // namespace moza
