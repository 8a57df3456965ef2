// The pseudo-random generator of the shuffles: never seeded, so every run draws the same
// sequence from the same fixed start, and within a run the sequence goes on from draw to draw.
#pragma once

#include <cstdint>

namespace moza {

class RandomSequence {
 public:
  // The next value r, 0 <= r < 1.
  float next();

 private:
  std::uint32_t state_ = 327680;
};

}  // namespace moza
