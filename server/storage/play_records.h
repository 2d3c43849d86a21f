// What the storage keeps of a player's games and self-imposed limits: the facts of a finished game
// written with its settlement, the statistics read back from them, and the stored play limits.
#pragma once

#include <cstdint>

namespace gostop::server {

// The facts of a finished game that its settlement keeps beside the money: the final score and when
// the game began (it ends at the settlement's time).
struct GameFacts {
  std::int64_t score = 0;
  std::int64_t started_at = 0;
};

// The statistics of the games an account finished within a period: games played, the highest score
// of a game won, the money the won games paid and the highest single win.
struct GameStats {
  std::int64_t games = 0;
  std::int64_t high_score = 0;
  std::int64_t money_won = 0;
  std::int64_t high_win = 0;
  bool operator==(const GameStats&) const = default;
};

// The play limits stored with an account. Amounts in game money and seconds; 0 means no limit. A
// loosening waits in the `next` fields until `next_from` (the start of a server day, 0: none waits).
struct PlayLimitRecord {
  std::int64_t loss_limit = 0;
  std::int64_t loss_next = 0;
  std::int64_t loss_next_from = 0;
  std::int64_t time_limit = 0;
  std::int64_t time_next = 0;
  std::int64_t time_next_from = 0;
  std::int64_t ban_until = 0;  // the first second after the ban (0: no ban)
  bool operator==(const PlayLimitRecord&) const = default;
};

}  // namespace gostop::server
