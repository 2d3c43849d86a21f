// Cost of one runtime frame with a screen-sized ui tree, running tweens and waiting routines.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/runtime.h"
#include "platform/ui/sprite.h"

namespace gostop::platform {
namespace {

// Never ends by itself, so the number of waiting routines stays constant for the whole
// measurement.
Routine wait_loop(double seconds) {
  for (;;) co_await wait(seconds);
}

void BM_Frame(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const int animated = static_cast<int>(state.range(1));
  Runtime rt([](const std::string&) {});
  Node& table = rt.ui_root().add<Node>("table");
  for (int i = 0; i < nodes; ++i) {
    Sprite& s = table.add<Node>("slot" + std::to_string(i % 20)).add<Sprite>("card" + std::to_string(i));
    // The duration of 1e9 seconds keeps these tweens running through the measured frames.
    if (i < animated) s.tween_position({0, 0, 0}, {100, 100, 0}, {.duration = 1e9});
  }
  // The waits run from 0.1 to 0.7 s, about 4 to 25 frames at 35 per second, so wake-ups spread
  // over many frames instead of falling together.
  for (int i = 0; i < animated; ++i) rt.routines().start(wait_loop(0.1 * (i % 7 + 1)));
  for (auto _ : state) rt.advance_frames(1);
  state.SetItemsProcessed(state.iterations());
}
// The pairs are nodes and animated nodes; {500, 0} is the baseline without tweens or routines.
BENCHMARK(BM_Frame)->Args({500, 0})->Args({500, 50})->Args({2000, 200});

}  // namespace
}  // namespace gostop::platform
BENCHMARK_MAIN();
