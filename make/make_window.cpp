/*
 * Gives the editor window a grey background and its nine controls' order.
 */
#include "make/make_window.h"

namespace moza {

FrmMake::FrmMake() {
  window.backColor = kGrey;
  window.controls = {&pctBack, &pctAction, &pctRef, &pct00, &pct0,
                     &pctPage, &pct1,      &pct11,  &pctEnd};
}

}  // namespace moza
