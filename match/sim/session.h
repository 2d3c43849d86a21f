#pragma once
// A run of simulated games in one room: the winner leads the next game, a nagari keeps the
// leader and carries its multiplier. Collects the summary the simulator prints.

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "match/sim/game_engine.h"

namespace gostop::match {

struct SessionSummary {
  std::int64_t games = 0;
  std::array<std::int64_t, 2> wins{};
  std::int64_t nagari = 0;
  std::int64_t broken = 0;  // games that breached an invariant
  std::string first_error;
  std::int64_t score_sum = 0;
  std::int64_t score_max = 0;
  // Games in which each event happened at least once, and total occurrences.
  std::map<std::string, std::int64_t> games_with;
  std::map<std::string, std::int64_t> occurrences;
  std::map<int, std::int64_t> go_count_games;  // highest Go count of the game -> games

  void add(const GameReport& r);
  void print(std::ostream& out) const;
};

// Plays `games` games from `seed`; with `trace` every step's snapshot is written there.
SessionSummary run_session(std::int64_t games, std::uint64_t seed, const EngineOptions& options,
                           std::ostream* trace = nullptr);

}  // namespace gostop::match
