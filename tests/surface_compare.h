// Helpers to compare pictures in tests.
#pragma once

#include "platform/surface.h"

namespace moza {

// The w x h rectangle of `source` at (x, y); pixels outside the source are magenta.
inline Surface Crop(const Surface& source, int x, int y, int w, int h) {
  Surface out(w, h, 0xFF00FF);
  BitBlt(out, 0, 0, w, h, source, x, y, RasterOp::kCopy);
  return out;
}

}  // namespace moza
