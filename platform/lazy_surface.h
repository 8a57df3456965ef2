// A surface made the first time it is used. The title window's hidden sprite sheets are copied
// from the pictures embedded in the program, and its board canvas is allocated, only when
// something first draws with them, so that the start-up does no more than the title window needs.
#pragma once

#include <functional>

#include "platform/surface.h"

namespace moza {

class LazySurface {
 public:
  explicit LazySurface(std::function<Surface()> make);
  LazySurface(const LazySurface&) = delete;
  LazySurface& operator=(const LazySurface&) = delete;

  // The surface; the first call makes it. Making it changes nothing that can be seen, so a
  // reader holding the surface as const may make it too.
  Surface& get();
  const Surface& get() const;
  bool made() const { return made_; }

 private:
  std::function<Surface()> make_;
  mutable bool made_ = false;
  mutable Surface surface_;
};

}  // namespace moza
