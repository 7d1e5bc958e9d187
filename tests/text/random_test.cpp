#include "text/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace qv::text {
namespace {

struct Bounds {
  std::int32_t low, high;
};

// Draws once per entry of `bounds` from a fresh generator.
std::vector<std::int32_t> DrawFresh(const std::vector<Bounds>& bounds) {
  RandomGenerator generator;
  std::vector<std::int32_t> drawn;
  for (const Bounds& b : bounds) drawn.push_back(generator.InRange(b.low, b.high));
  return drawn;
}

TEST(RandomGenerator, RepeatsTheSameSequenceFromAFreshState) {
  struct Case {
    const char* what;
    std::vector<Bounds> bounds;
    std::vector<std::int32_t> drawn;
  };
  const Case cases[] = {
      {"first raw output", {{0, 32'767}}, {41}},
      {"class of 40", std::vector<Bounds>(8, {1, 40}), {2, 28, 15, 21, 10, 5, 39, 39}},
      {"size below 1", std::vector<Bounds>(8, {1, 0}), {1, 1, 0, 0, 1, 0, 0, 0}},
      {"negative size", std::vector<Bounds>(8, {1, -5}), {1, 1, 0, 0, 1, 0, 0, 0}},
      {"bounds swapped", std::vector<Bounds>(2, {40, 1}), {2, 28}},
      {"size 1 does not advance", {{1, 40}, {1, 1}, {1, 40}}, {2, 1, 28}},
      {"equal bounds give the bound", {{7, 7}, {-3, -9}, {1, 40}}, {7, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DrawFresh(c.bounds), c.drawn);
  }
}

TEST(RandomGenerator, WideRangesStayWithinBoundsAndTheOutputWidth) {
  RandomGenerator generator;
  std::int32_t lowest = 100'000;
  std::int32_t highest = 0;
  for (int i = 0; i < 100'000; ++i) {
    const std::int32_t n = generator.InRange(1, 100'000);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  // The output has 15 bits, so 32,768 is as high as a draw from 1 goes.
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 32'768);

  // The full signed range: hi - lo + 1 must not overflow.
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  for (int i = 0; i < 100; ++i) EXPECT_LE(generator.InRange(0, max), 32'767);
  for (int i = 0; i < 100; ++i) EXPECT_GE(generator.InRange(max - 1, max), max - 1);
}

TEST(RandomGenerator, EachThreadStartsAtTheBeginning) {
  // Runs on threads of its own, so no earlier test's draws count.
  std::int32_t firstOnInnerThread = 0;
  std::int32_t sixthOnOuterThread = 0;
  std::thread([&] {
    for (int i = 0; i < 5; ++i) RandomInRange(1, 40);
    std::thread([&] { firstOnInnerThread = RandomInRange(0, 32'767); }).join();
    sixthOnOuterThread = RandomInRange(1, 40);
  }).join();
  EXPECT_EQ(firstOnInnerThread, 41);
  EXPECT_EQ(sixthOnOuterThread, 5);
}

}  // namespace
}  // namespace qv::text
