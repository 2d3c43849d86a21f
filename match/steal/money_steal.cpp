/*
 * Decides whether a finished effect earns a money steal, then limits the amount to the payer's
 * money and splits it into two opposite balance changes.
 */
#include "match/steal/money_steal.h"

#include <algorithm>

#include "match/score/saturating.h"

namespace gostop::match {
namespace {

constexpr int kFirstTurnHand = 9;
constexpr int kSecondTurnHand = 8;
constexpr std::int64_t kFirstTurnStakes = 5;
constexpr std::int64_t kSecondPpukStakes = 10;

}  // namespace

std::optional<std::int64_t> first_turn_money_steal(const MoneyStealInput& in) {
  if (!in.opponent_seated) return std::nullopt;
  switch (in.effect) {
    case ANI_DDADAK:
    case ANI_BBUCK1:
    case ANI_ZZOK:
      // The hand size tells which turn it is, so the same effect with any other hand size earns
      // nothing. A stake of 1000 asks for 5000.
      if (in.hand_size == kFirstTurnHand) return saturating_mul(kFirstTurnStakes, in.stake);
      return std::nullopt;
    case ANI_BBUCK2:
      if (in.hand_size == kSecondTurnHand && in.first_ppuk) return saturating_mul(kSecondPpukStakes, in.stake);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::int64_t money_steal_moved(std::int64_t amount, std::int64_t victim_money) {
  // Asking 5000 of a victim holding 3000 moves 3000. The outer max turns a negative balance or
  // amount into 0.
  return std::max<std::int64_t>(std::min(amount, victim_money), 0);
}

MoneyStealChanges money_steal_changes(Side receiver, std::int64_t amount, std::int64_t local_money,
                                      std::int64_t opponent_money) {
  MoneyStealChanges c;
  const bool local_receives = receiver == Side::local;
  c.moved = money_steal_moved(amount, local_receives ? opponent_money : local_money);
  c.local_change = local_receives ? c.moved : -c.moved;
  c.opponent_change = -c.local_change;
  return c;
}

}  // namespace gostop::match
