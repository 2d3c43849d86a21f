// What a game reports to those who watch it (the bot's result lines and the turn trace).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gostop::table::flow {

class GameManager;

// The end of one game as the local table showed it.
struct GameOutcome {
  std::int64_t winner = -1;       // the winner's id; -1 for a nagari
  std::int64_t score = 0;         // the final score
  std::int64_t result_money = 0;  // the local player's win (+) or loss (-) of this game, steals included
  bool nagari = false;
};

// Observers of a game scene's match controller. Empty ones are not called.
struct GameObservers {
  // The game scene has started (its controller is in place).
  std::function<void(GameManager&)> started;
  // A turn's capture, steal and score have settled (the end-of-turn check is about to run).
  std::function<void(GameManager&)> turn_settled;
  // A game ended (win, loss or nagari); money steals of the game are included.
  std::function<void(GameManager&, const GameOutcome&)> game_finished;
  // The server reported a player's money.
  std::function<void(GameManager&, std::int64_t unique, std::int64_t money)> money_reported;
};

}  // namespace gostop::table::flow
