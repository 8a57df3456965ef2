/*
 * Linear congruential generator modulo 2^24, scaled to a float in [0, 1) by dividing by 2^24.
 */
#include "platform/random.h"

namespace moza {

float RandomSequence::next() {
  constexpr std::uint32_t kModulusMask = (1u << 24) - 1;
  state_ = (state_ * 1140671485u + 12820163u) & kModulusMask;
  return static_cast<float>(state_) / static_cast<float>(1u << 24);
}

}  // namespace moza
