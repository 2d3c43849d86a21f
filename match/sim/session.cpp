/*
 * Tallies the reports of simulated games into one summary and prints it as text. run_session keeps
 * one engine, and so one random generator, for the whole run, and passes each report to add before
 * using it to set the leader and nagari multiplier of the next game.
 */
#include "match/sim/session.h"

#include <algorithm>
#include <iomanip>

namespace gostop::match {

namespace {

// Drops zero counts, so a name enters the maps only once it has happened. Both maps gain it
// together, which the occurrences.at lookup in print relies on.
void count(SessionSummary& s, const std::string& name, std::int64_t n) {
  if (n <= 0) return;
  s.games_with[name] += 1;
  s.occurrences[name] += n;
}

double percent(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

void SessionSummary::add(const GameReport& r) {
  ++games;
  if (!r.ok) {
    // A broken game has already been counted in games, so it stays in the denominator of the
    // percentages, but it adds no win, nagari, score or event.
    ++broken;
    if (first_error.empty()) first_error = r.error;
    return;
  }
  if (r.winner < 0) {
    ++nagari;
  } else {
    ++wins[static_cast<size_t>(r.winner)];
    score_sum += r.score;
    score_max = std::max(score_max, r.score);
  }
  count(*this, "ppuk", r.ppuks);
  count(*this, "first ppuk", r.first_ppuks);
  count(*this, "three ppuks", r.three_ppuk ? 1 : 0);
  count(*this, "ddadak", r.ddadaks);
  count(*this, "zzok", r.zzoks);
  count(*this, "bomb", r.bombs);
  count(*this, "shake", r.shakes);
  count(*this, "four of a month", r.four_of_a_month ? 1 : 0);
  count(*this, "board cleared", r.board_clears);
  count(*this, "bonus card played", r.bonus_played);
  count(*this, "capture choice", r.choices);
  count(*this, "ninth month moved", r.ninth_month_moves);
  count(*this, "gwang-bak", r.gwang_bak ? 1 : 0);
  count(*this, "pi-bak", r.pi_bak ? 1 : 0);
  count(*this, "go-bak", r.go_bak ? 1 : 0);
  count(*this, "mungdda", r.mungdda ? 1 : 0);
  // Go counts of 3 and 1 file the game under 3. Nagari games are filed too.
  const int go = std::max(r.go_counts[0], r.go_counts[1]);
  go_count_games[go] += 1;
}

void SessionSummary::print(std::ostream& out) const {
  // Nagari and broken games add no score, so the mean divides by wins alone.
  const std::int64_t decided = wins[0] + wins[1];
  out << std::fixed << std::setprecision(2);
  out << "games " << games << '\n';
  out << "wins seat0 " << wins[0] << " (" << percent(wins[0], games) << "%) seat1 " << wins[1] << " ("
      << percent(wins[1], games) << "%)\n";
  out << "nagari " << nagari << " (" << percent(nagari, games) << "%)\n";
  out << "final score mean " << (decided ? static_cast<double>(score_sum) / static_cast<double>(decided) : 0.0)
      << " max " << score_max << '\n';
  out << "events (games with it, % of games, total)\n";
  for (const auto& [name, n] : games_with) {
    out << "  " << name << ' ' << n << " (" << percent(n, games) << "%) total " << occurrences.at(name) << '\n';
  }
  out << "go counts (highest of the game)\n";
  for (const auto& [go, n] : go_count_games) {
    out << "  " << go << " go " << n << " (" << percent(n, games) << "%)\n";
  }
  out << "invariant breaches " << broken << '\n';
  if (!first_error.empty()) out << "first breach: " << first_error << '\n';
}

SessionSummary run_session(std::int64_t games, std::uint64_t seed, const EngineOptions& options, std::ostream* trace) {
  SessionSummary summary;
  GameEngine engine(seed, options);
  int leader = engine.rng().uniform(0, 2);
  int nagari = 0;
  for (std::int64_t g = 0; g < games; ++g) {
    if (trace) *trace << "game " << g << " leader seat" << leader << '\n';
    GameReport r = engine.play_game(leader, nagari, trace);
    summary.add(r);
    if (!r.ok) {
      // After a breach the same seat leads again and the carried multiplier is dropped, so nothing
      // from the broken report reaches the next game.
      nagari = 0;
      continue;
    }
    if (r.winner >= 0) {
      leader = r.winner;
      nagari = 0;
    } else {
      nagari = r.nagari_after;
    }
  }
  return summary;
}

}  // namespace gostop::match
