// The randomness of the server's games: the deal's shuffle, the first-player slots, the mission draw
// and the server's own picks. Production draws from libsodium's CSPRNG; tests pass a seed and get the
// same games every run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "match/autoplay/random.h"
#include "match/cards.h"

namespace gostop::server {

// A source of unbiased integers.
class GameRandom {
 public:
  virtual ~GameRandom() = default;
  // Uniform in [0, bound); 0 when bound is 0 or less.
  virtual std::uint32_t below(std::uint32_t bound) = 0;
};

// libsodium's randombytes_uniform: unbiased and unpredictable. Thread-safe.
class CsprngRandom final : public GameRandom {
 public:
  std::uint32_t below(std::uint32_t bound) override;
};

// A seeded generator for tests (the rules core's Random). Not thread-safe: one per room.
class SeededRandom final : public GameRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : rng_(seed) {}
  std::uint32_t below(std::uint32_t bound) override;

 private:
  match::Random rng_;
};

// A fresh source for one room: seeded from `seed` and the room number when seed >= 0, else the CSPRNG.
std::unique_ptr<GameRandom> make_room_random(std::int64_t seed, std::int64_t room_number);

// Fisher-Yates with unbiased picks from `random`.
void shuffle_cards(std::span<match::Serial> cards, GameRandom& random);

// The 51 cards in a fresh random order (last = the deck's top).
std::vector<match::Serial> shuffled_deck(GameRandom& random);

}  // namespace gostop::server
