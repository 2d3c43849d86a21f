// Two headless clients in auto mode playing whole games against each other through the in-process
// relay server, the clock stepped frame by frame as fast as the machine allows. Reports games per
// minute of wall time and the wall time of the clients' busiest frames (p50 and p99 of the slowest
// frame of each game) against the 28.6 ms budget of 35 frames per second.
//
// Build it with the relay and fixture sources of the match flow's tests:
//   gostop_benchmark(bench_two_clients SOURCES table/flow/bench/two_clients_bench.cpp
//                    table/tests/flow/flow_fixture.cpp table/tests/flow/relay_server.cpp DEPS gostop_table)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "testing/flow/relay_server.h"

namespace {

using gostop::table::flow::testing::FlowFixture;
using gostop::table::flow::testing::RelayServer;

void BM_TwoClientsWholeGames(benchmark::State& state) {
  std::vector<double> busiest;  // the slowest frame of each game, in milliseconds
  std::int64_t games = 0;
  std::uint64_t seed = 1;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FlowFixture a(1001, 2002, "alpha", "bravo");
    FlowFixture b(2002, 1001, "bravo", "alpha");
    for (FlowFixture* c : {&a, &b}) {
      c->seat_both();
      c->gm().OnAutoMode();
    }
    double slowest = 0;
    // Each frame of both clients is timed from its first update hook to its last.
    std::chrono::steady_clock::time_point frame_start;
    std::vector<gostop::platform::UpdateHooks::Registration> hooks;
    for (FlowFixture* c : {&a, &b}) {
      hooks.push_back(c->runtime.hooks().add(-100'000, [&frame_start] { frame_start = std::chrono::steady_clock::now(); }));
      hooks.push_back(c->runtime.hooks().add(100'000, [&frame_start, &slowest] {
        const auto took = std::chrono::steady_clock::now() - frame_start;
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(took).count());
      }));
    }
    RelayServer server(a, b);
    while (!server.deal(seed, static_cast<int>(seed % 2))) ++seed;
    ++seed;
    const std::string problem = server.play();
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
    busiest.push_back(slowest);
    ++games;
  }
  const double minutes =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
  std::sort(busiest.begin(), busiest.end());
  const auto pct = [&](double p) {
    if (busiest.empty()) return 0.0;
    return busiest[std::min(busiest.size() - 1, static_cast<std::size_t>(p * static_cast<double>(busiest.size())))];
  };
  state.counters["games_per_minute"] = minutes > 0 ? static_cast<double>(games) / minutes : 0;
  state.counters["busiest_frame_p50_ms"] = pct(0.5);
  state.counters["busiest_frame_p99_ms"] = pct(0.99);
  state.counters["frame_budget_ms"] = 1000.0 / 35.0;
}

BENCHMARK(BM_TwoClientsWholeGames)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
