#pragma once
// Money of a finished game: the amount won or lost at the room's stake, limited by both
// players' money, the winner's share after the tenth kept back, and the running result sums
// shown on each player's result label.

#include <cstdint>
#include <string>

namespace gostop::match {

// The settlement of one game as the local client shows it.
struct GameMoney {
  std::int64_t amount = 0;       // W (win) or L (loss): score × stake within both players' money
  std::int64_t local_change = 0; // added to the local result sum
  std::int64_t opponent_change = 0;
  std::int64_t reported = 0;     // nMoney of req_ResultMoney: the amount before the tenth is kept
};

// The winner's share of an amount: amount / 10 × 9 (the remainder of the division is dropped).
std::int64_t winner_share(std::int64_t amount);

// SetWin: W = score × stake, limited to the opponent's money, then to the local money.
GameMoney win_money(std::int64_t score, std::int64_t stake, std::int64_t local_money, std::int64_t opponent_money);

// SetLose: L = score × stake, limited to the local money, then to the opponent's money.
GameMoney loss_money(std::int64_t score, std::int64_t stake, std::int64_t local_money, std::int64_t opponent_money);

// The result label line "\n= " + score with thousands separators + "점".
std::string final_score_line(std::int64_t score);

// The running sum of one player's wins and losses since entering the room.
struct ResultSum {
  std::int64_t total = 0;

  void add(std::int64_t change);
  // "마이너스" when the sum is negative, else "플러스".
  std::string sign_sprite() const;
  // The magnitude the label shows (the money text is written by the presentation).
  std::int64_t magnitude() const;
};

// Both players' result sums (nMyResultMoney, nYourResultMoney).
struct ResultSums {
  ResultSum local;
  ResultSum opponent;

  void add(std::int64_t local_change, std::int64_t opponent_change) {
    local.add(local_change);
    opponent.add(opponent_change);
  }
};

}  // namespace gostop::match
