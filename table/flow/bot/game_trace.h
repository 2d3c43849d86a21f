// The bot's written records: one JSON line per finished game (result and money) and, with a trace
// file, one JSON line per settled turn (board slots, each player's score, result money and piles,
// keyed by login id) so that two clients' traces of one game compare line by line.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "table/flow/game_events.h"
#include "table/flow/game_manager.h"

namespace gostop::table::flow {

// The line of a settled turn `turn` of game `game`.
std::string turn_trace_line(GameManager& gm, int game, int turn);

// What the result line of one game says.
struct GameResultLine {
  int game = 0;
  std::string winner;  // the winner's login id; empty for a nagari
  std::int64_t score = 0;
  std::int64_t money_before = 0;
  std::int64_t money_after = 0;
  std::int64_t result_money = 0;
  std::map<std::string, int> events;
};
std::string game_result_line(const GameResultLine& line);

// The login id a player is known by at this table (the unique id when it is not known).
std::string player_key(GameManager& gm, bool local);

}  // namespace gostop::table::flow
