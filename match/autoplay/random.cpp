#include "match/autoplay/random.h"

#include <utility>

namespace gostop::match {

std::uint64_t Random::below(std::uint64_t bound) {
  // Rejection sampling: draws falling in the incomplete last block are redrawn. A draw x lies in
  // a complete block exactly when the block's start x - x % bound leaves room for a whole block
  // below UINT64_MAX, so one division decides both whether to redraw and the result.
  for (;;) {
    const std::uint64_t x = engine_();
    const std::uint64_t r = x % bound;
    if (x - r <= UINT64_MAX - bound) return r;
  }
}

int Random::uniform(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(below(span)));
}

double Random::unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }

void Random::shuffle(std::span<Serial> cards) {
  for (size_t i = cards.size(); i > 1; --i) {
    const auto j = static_cast<size_t>(below(i));
    std::swap(cards[i - 1], cards[j]);
  }
}

int GetRandomInt(Random& rng, int nEqual, int min, int max) {
  if (max <= min) return min;
  if (max - min == 1) return min;
  int v = rng.uniform(min, max);
  while (v == nEqual) v = rng.uniform(min, max);
  return v;
}

}  // namespace gostop::match
