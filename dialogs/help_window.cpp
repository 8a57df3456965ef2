/*
 * Sets the help window's design state and lists its two controls.
 */
#include "dialogs/help_window.h"

namespace moza {

FrmHelp::FrmHelp() {
  window.minButton = false;
  window.showInTaskbar = false;
  window.loaded = false;
  window.controls = {&pctHeBack, &pctHeOk};
}

}  // namespace moza
