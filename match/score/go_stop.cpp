/*
 * Works out what a player is offered at the Go or Stop decision and what follows from calling Go,
 * along with the nagari carry and the ninth-month question. The functions keep no state: counts,
 * balances and flags come in as arguments, and the caller stores what comes back.
 */
#include "match/score/go_stop.h"

#include <algorithm>

#include "match/score/saturating.h"

namespace gostop::match {
namespace {

constexpr int kMaxNagari = 8;
constexpr int kNinthMonthMinScore = 5;  // "above 4 points"

// 0.9 × x, rounded down, without leaving the int64 range.
std::int64_t nine_tenths(std::int64_t x) { return x / 10 * 9 + (x % 10) * 9 / 10; }

}  // namespace

GoStopOffer go_stop_offer(std::int64_t score, std::int64_t stake, int go_count, std::int64_t local_money,
                          std::int64_t opponent_money) {
  GoStopOffer offer;
  offer.next_go = std::max(go_count, 0) + 1;
  offer.state_picture = "img_text_DUWgo";
  std::int64_t x = saturating_mul(stake, score);
  if (opponent_money < x) {
    x = opponent_money;
    offer.state_picture = "img_text_상대올인";
    offer.all_in = true;
  }
  // Compares with the amount already cut by the opponent's money, so the tighter limit wins and
  // all_in and overflow are never both set. A product of 7,000 with 5,000 against it and 3,000
  // held locally ends as an overflow of 3,000.
  if (local_money < x) {
    x = local_money;
    offer.state_picture = "img_text_획득가능초과";
    offer.overflow = true;
    offer.all_in = false;
  }
  offer.amount = std::max<std::int64_t>(x, 0);
  // The remainder is scaled separately: 1,005 gives 900 + 4 = 904.
  offer.stop_gain = nine_tenths(offer.amount);
  return offer;
}

MoneyMarks money_marks(std::int64_t score, std::int64_t stake, std::int64_t winner_money, std::int64_t loser_money) {
  const std::int64_t u = saturating_mul(score, stake);
  // Both comparisons use the uncapped product, so both marks can be true at once.
  return MoneyMarks{loser_money < u, winner_money < u};
}

GoCall call_go(int go_count, int current_score) {
  GoCall call;
  call.go_count = std::max(go_count, 0) + 1;
  call.target = current_score + 1;
  // The Go effect ids run without a gap from ANI_GO1 to ANI_GO9; a tenth would land on ANI_CLEAN,
  // so later Gos leave the effect at its default.
  if (call.go_count <= 9) call.effect = static_cast<Collection_Animation>(ANI_GO1 + call.go_count - 1);
  return call;
}

int next_nagari(int nagari) {
  if (nagari <= 0) return 2;
  // Successive calls from 0 give 2, 4, 8 and then stay at 8.
  return std::min(nagari * 2, kMaxNagari);
}

bool ninth_month_question_due(const PilesView& player, int player_score, bool already_asked) {
  return !already_asked && player_score >= kNinthMonthMinScore && pile_holds(player.animal, kNinthMonthAnimal);
}

}  // namespace gostop::match
