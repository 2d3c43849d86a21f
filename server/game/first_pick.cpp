/*
 * Hands out twelve hidden months by a Fisher-Yates shuffle, records one slot per seat and compares
 * the two months to name the leading seat.
 */
#include "server/game/first_pick.h"

#include <numeric>
#include <vector>

namespace gostop::server {

FirstPick::FirstPick(GameRandom& random, bool lower_month_leads) : lower_leads_(lower_month_leads) {
  std::iota(months_.begin(), months_.end(), 0);
  for (std::size_t i = months_.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.below(static_cast<std::uint32_t>(i)));
    std::swap(months_[i - 1], months_[j]);
  }
}

FirstPick::FirstPick(std::array<int, kPickSlots> months, bool lower_month_leads)
    : months_(months), lower_leads_(lower_month_leads) {}

FirstPick::Outcome FirstPick::pick(int seat, int slot) {
  if (seat < 0 || seat > 1 || slot < 0 || slot >= kPickSlots) return Outcome::bad_slot;
  if (picked(seat)) return Outcome::already_picked;
  // An unpicked seat reads as slot -1, which no slot that passed the range check can equal.
  if (slot_of(1 - seat) == slot) return Outcome::slot_taken;
  slot_of_[static_cast<std::size_t>(seat)] = slot;
  return Outcome::picked;
}

int FirstPick::free_slot(GameRandom& random) const {
  std::vector<int> free;
  for (int s = 0; s < kPickSlots; ++s) {
    if (s != slot_of(0) && s != slot_of(1)) free.push_back(s);
  }
  return free[random.below(static_cast<std::uint32_t>(free.size()))];
}

int FirstPick::first_seat() const {
  const int m0 = month_at(slot_of(0));
  const int m1 = month_at(slot_of(1));
  const bool seat0_higher = m0 > m1;
  // With months 7 and 3, seat 0 leads by default; with lower_leads_ set, both sides of the test
  // are true and seat 1 leads.
  return seat0_higher != lower_leads_ ? 0 : 1;
}

}  // namespace gostop::server
