#pragma once
// The pseudo-random draw. The program never seeds it, so every run draws from
// the same sequence.

#include <cstdint>

namespace qv::text {

class RandomGenerator {
 public:
  // A random integer between the two bounds, both included. A negative bound
  // counts as 0; equal bounds give that bound without advancing the state.
  // Otherwise the state advances once (state * 214013 + 2531011 mod 2^32) and
  // bits 16..30 of the new state, r, give lo + r % (hi - lo + 1).
  std::int32_t InRange(std::int32_t low, std::int32_t high) noexcept;

 private:
  std::uint32_t state_ = 1;
};

// The generator of the calling thread; it starts at state 1 with the thread.
RandomGenerator& ThreadRandomGenerator() noexcept;

// ThreadRandomGenerator().InRange(low, high).
std::int32_t RandomInRange(std::int32_t low, std::int32_t high) noexcept;

}  // namespace qv::text
