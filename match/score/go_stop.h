#pragma once
// The Go/Stop offer with its money and state picture, a Go call, the nagari multiplier and the
// ninth-month question.

#include <cstdint>
#include <optional>
#include <string>

#include "match/score/effects.h"
#include "match/score/piles.h"

namespace gostop::match {

inline constexpr int kStartTarget = 7;  // the score a player needs for a decision at the start of a game

// What the Go/Stop dialog shows to the local player.
struct GoStopOffer {
  std::int64_t amount = 0;       // X: stake times the final score, limited by both players' money
  std::int64_t stop_gain = 0;    // 0.9 × X, rounded down: "스톱 시 + " + money text + " G 획득"
  std::string state_picture;     // "img_text_DUWgo", "img_text_상대올인" or "img_text_획득가능초과"
  bool all_in = false;           // the opponent's money limits the offer
  bool overflow = false;         // the local money limits the offer (the all-in mark is then hidden)
  int next_go = 1;               // G + 1, for the label "N고!"

  std::string go_label() const { return std::to_string(next_go) + "고!"; }
};

// The offer for a final score of `score` points.
GoStopOffer go_stop_offer(std::int64_t score, std::int64_t stake, int go_count, std::int64_t local_money,
                          std::int64_t opponent_money);

// The result dialog's all-in and overflow marks at a win: U = score × stake against both players' money.
struct MoneyMarks {
  bool all_in = false;    // the loser holds less than U
  bool overflow = false;  // the winner holds less than U
};
MoneyMarks money_marks(std::int64_t score, std::int64_t stake, std::int64_t winner_money, std::int64_t loser_money);

// A Go call: the count rises by one and the target becomes the current score + 1.
struct GoCall {
  int go_count = 0;
  int target = kStartTarget;
  std::optional<Collection_Animation> effect;  // ANI_GO1 to ANI_GO9 for counts 1 to 9
};
GoCall call_go(int go_count, int current_score);

// The nagari multiplier after one more nagari game: 0 → 2 → 4 → 8, then 8 stays.
int next_nagari(int nagari);

// The ninth-month question is due for a player who holds 32 among the animals with more than 4
// points, once per game.
bool ninth_month_question_due(const PilesView& player, int player_score, bool already_asked);

}  // namespace gostop::match
