// The first-player pick of one game: twelve face-down slots, each holding a distinct month index;
// each player picks one slot and the higher month leads (a setting may reverse it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "server/game/game_random.h"

namespace gostop::server {

inline constexpr int kPickSlots = 12;

class FirstPick {
 public:
  enum class Outcome { picked, slot_taken, already_picked, bad_slot };

  // Deals the twelve month indices over the slots at random.
  FirstPick(GameRandom& random, bool lower_month_leads);
  // For tests: the month index of every slot.
  FirstPick(std::array<int, kPickSlots> months, bool lower_month_leads);

  // A pick of `seat` (0 or 1). slot_taken: the other seat holds that slot (result 1 of the reply);
  // already_picked: this seat picked before (result 2).
  Outcome pick(int seat, int slot);
  // A slot nobody holds, chosen at random (the server's pick for a silent or absent player).
  int free_slot(GameRandom& random) const;

  bool picked(int seat) const { return slot_of_[static_cast<std::size_t>(seat)].has_value(); }
  bool complete() const { return picked(0) && picked(1); }
  int slot_of(int seat) const { return slot_of_[static_cast<std::size_t>(seat)].value_or(-1); }
  int month_at(int slot) const { return months_[static_cast<std::size_t>(slot)]; }
  // The leading seat once both have picked.
  int first_seat() const;

 private:
  std::array<int, kPickSlots> months_{};
  std::array<std::optional<int>, 2> slot_of_{};
  bool lower_leads_ = false;
};

}  // namespace gostop::server
