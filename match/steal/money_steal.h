#pragma once
// The first-turn money steals: a ddadak, a first ppuk or a zzok on the first turn takes 5 × the
// stake from the other player, a ppuk on the second turn after a first-turn ppuk 10 × the stake.

#include <cstdint>
#include <optional>

#include "match/score/effects.h"
#include "match/score/piles.h"

namespace gostop::match {

struct MoneyStealInput {
  Collection_Animation effect = ANI_DDADAK;  // the effect that just finished
  int hand_size = 0;            // the player's hand when it finished
  bool first_ppuk = false;      // bMyFirstBbuck: the player made a ppuk on the first turn
  bool opponent_seated = true;  // steals are asked for only while an opponent is seated
  std::int64_t stake = 0;
};

// The amount the player's client asks for (req_MoneySteal), or nothing.
std::optional<std::int64_t> first_turn_money_steal(const MoneyStealInput& in);

// The amount actually moved by the MoneySteal reply: limited to what the victim holds, never negative.
std::int64_t money_steal_moved(std::int64_t amount, std::int64_t victim_money);

// The result-money changes of a MoneySteal reply for the receiver and the other player. The
// amount is limited by the money of the player who pays, whichever side receives.
struct MoneyStealChanges {
  std::int64_t moved = 0;
  std::int64_t local_change = 0;
  std::int64_t opponent_change = 0;
};
MoneyStealChanges money_steal_changes(Side receiver, std::int64_t amount, std::int64_t local_money,
                                      std::int64_t opponent_money);

}  // namespace gostop::match
