/*
 * Supplies random integers from either libsodium or a seeded generator behind one interface, and
 * uses them to shuffle the deck.
 */
#include "server/game/game_random.h"

#include <sodium.h>

#include <utility>

namespace gostop::server {

std::uint32_t CsprngRandom::below(std::uint32_t bound) {
  if (bound == 0) return 0;
  return randombytes_uniform(bound);
}

std::uint32_t SeededRandom::below(std::uint32_t bound) {
  if (bound == 0) return 0;
  return static_cast<std::uint32_t>(rng_.uniform(0, static_cast<int>(bound)));
}

std::unique_ptr<GameRandom> make_room_random(std::int64_t seed, std::int64_t room_number) {
  // Seed 0 still gives a repeatable game; a negative seed selects the CSPRNG.
  if (seed < 0) return std::make_unique<CsprngRandom>();
  // Each room gets its own stream so many rooms at once stay reproducible one by one.
  const auto mixed = static_cast<std::uint64_t>(seed) * 1'000'003ULL + static_cast<std::uint64_t>(room_number);
  // Seed 2 and room 5 give 2 * 1000003 + 5 = 2000011.
  return std::make_unique<SeededRandom>(mixed);
}

void shuffle_cards(std::span<match::Serial> cards, GameRandom& random) {
  // Stops at i = 2, as a single remaining card has nowhere else to go.
  for (std::size_t i = cards.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.below(static_cast<std::uint32_t>(i)));
    std::swap(cards[i - 1], cards[j]);
  }
}

std::vector<match::Serial> shuffled_deck(GameRandom& random) {
  std::vector<match::Serial> deck = match::full_deck();
  shuffle_cards(deck, random);
  return deck;
}

}  // namespace gostop::server
