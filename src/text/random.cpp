#include "text/random.h"

#include <algorithm>

namespace qv::text {

std::int32_t RandomGenerator::InRange(std::int32_t low, std::int32_t high) noexcept {
  const std::int32_t lo = std::max(std::min(low, high), 0);
  const std::int32_t hi = std::max(std::max(low, high), 0);
  if (lo == hi) return lo;

  state_ = state_ * 214013u + 2531011u;
  const std::uint32_t r = (state_ >> 16) & 0x7FFFu;
  // Both bounds are now 0..INT32_MAX, so the span fits 32 unsigned bits and
  // lo plus an offset of at most hi - lo stays in range.
  const std::uint32_t span =
      static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + r % span);
}

RandomGenerator& ThreadRandomGenerator() noexcept {
  thread_local RandomGenerator generator;
  return generator;
}

std::int32_t RandomInRange(std::int32_t low, std::int32_t high) noexcept {
  return ThreadRandomGenerator().InRange(low, high);
}

}  // namespace qv::text
