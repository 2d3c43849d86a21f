#pragma once
// A seedable source of random picks for the automatic choices and the simulator: unbiased
// integers in a range and an unbiased shuffle, the same on every platform for a seed.

#include <cstdint>
#include <random>
#include <span>

#include "match/cards.h"

namespace gostop::match {

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  // Uniform integer in [lo, hi); lo when the range is empty.
  int uniform(int lo, int hi);
  // Uniform in [0, 1).
  double unit();
  // Fisher-Yates shuffle with unbiased picks.
  void shuffle(std::span<Serial> cards);

 private:
  std::uint64_t below(std::uint64_t bound);  // uniform in [0, bound), bound > 0
  std::mt19937_64 engine_;
};

// GetRandomInt: uniform in [min, max), drawn again until it differs from nEqual. When the
// range holds no other value it returns min instead of drawing for ever.
int GetRandomInt(Random& rng, int nEqual, int min, int max);

}  // namespace gostop::match
