// Whole simulated games per second on one core.

#include <benchmark/benchmark.h>

#include "match/sim/game_engine.h"

namespace {

using gostop::match::EngineOptions;
using gostop::match::GameEngine;

void run_games(benchmark::State& state, EngineOptions options) {
  GameEngine engine(12345, options);
  int leader = 0;
  for (auto _ : state) {
    auto r = engine.play_game(leader, 0);
    benchmark::DoNotOptimize(r.score);
    if (r.winner >= 0) leader = r.winner;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The full table only, no checks: the speed of the rules themselves.
void BM_GameRulesOnly(benchmark::State& state) {
  EngineOptions o;
  o.check_views = false;
  o.check_invariants = false;
  run_games(state, o);
}

// The full table with the invariant check after every step.
void BM_GameChecked(benchmark::State& state) {
  EngineOptions o;
  o.check_views = false;
  o.check_each_move = false;
  run_games(state, o);
}

// The full table and both seats' views, compared after every step and replayed record by
// record (what gostop-sim runs).
void BM_GameWithViews(benchmark::State& state) { run_games(state, EngineOptions{}); }

}  // namespace

BENCHMARK(BM_GameRulesOnly);
BENCHMARK(BM_GameChecked);
BENCHMARK(BM_GameWithViews);
BENCHMARK_MAIN();
