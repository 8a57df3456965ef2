/*
 * Defers making the surface until first access; the non-const get reuses the const one's making
 * through as_const.
 */
#include "platform/lazy_surface.h"

#include <utility>

namespace moza {

LazySurface::LazySurface(std::function<Surface()> make) : make_(std::move(make)) {}

Surface& LazySurface::get() {
  return const_cast<Surface&>(std::as_const(*this).get());
}

const Surface& LazySurface::get() const {
  if (!made_) {
    surface_ = make_();
    made_ = true;
  }
  return surface_;
}

}  // namespace moza
