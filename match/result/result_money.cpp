/*
 * Settles a finished game from the winner's or loser's side and keeps a running total of the
 * changes. win_money and loss_money mirror each other: both cap the stake times the score by the
 * two balances, charge the loser the whole amount and credit the winner with a reduced share.
 */
#include "match/result/result_money.h"

#include <algorithm>
#include <limits>

#include "match/score/number_text.h"
#include "match/score/saturating.h"

namespace gostop::match {
namespace {

// Score × stake limited by `first`, then by `second`; never below zero, so a negative balance or
// score can never turn a loss into a gain.
std::int64_t limited_amount(std::int64_t score, std::int64_t stake, std::int64_t first, std::int64_t second) {
  // Saturating, so a huge product stays large and the balances below still cap it, where a wrapped
  // one could turn negative.
  std::int64_t amount = saturating_mul(score, stake);
  amount = std::min(amount, first);
  amount = std::min(amount, second);
  return std::max<std::int64_t>(amount, 0);
}

}  // namespace

// Divides first, which can't overflow: 1,005 gives 900, and amounts below 10 give 0.
std::int64_t winner_share(std::int64_t amount) { return amount / 10 * 9; }

GameMoney win_money(std::int64_t score, std::int64_t stake, std::int64_t local_money, std::int64_t opponent_money) {
  GameMoney m;
  // Example: 7 points at 1,000 against an opponent holding 5,000 is cut to 5,000; the local side
  // gains 4,500 and the opponent loses 5,000.
  m.amount = limited_amount(score, stake, opponent_money, local_money);
  m.local_change = winner_share(m.amount);
  m.opponent_change = -m.amount;
  m.reported = m.amount;
  return m;
}

GameMoney loss_money(std::int64_t score, std::int64_t stake, std::int64_t local_money, std::int64_t opponent_money) {
  GameMoney m;
  m.amount = limited_amount(score, stake, local_money, opponent_money);
  m.local_change = -m.amount;
  m.opponent_change = winner_share(m.amount);
  m.reported = m.amount;
  return m;
}

std::string final_score_line(std::int64_t score) { return "\n= " + group_thousands(score) + "점"; }

void ResultSum::add(std::int64_t change) { total = saturating_add(total, change); }

std::string ResultSum::sign_sprite() const { return total < 0 ? "마이너스" : "플러스"; }

std::int64_t ResultSum::magnitude() const {
  // The smallest int64 has no positive counterpart, so negating it would overflow.
  if (total == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
  return total < 0 ? -total : total;
}

}  // namespace gostop::match
