// What one frame of a full table costs to draw with the software renderer, once the pictures and
// texts are cached (and what the first frame costs, when everything is painted).
#include <benchmark/benchmark.h>

#include <string>

#include "art/game_painters.h"
#include "match/cards.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace {

using namespace gostop::platform;

// Lays out overlapping cards in seven repeating heights, with every third card scaled to 0.6, so
// that the frame mixes two drawing sizes.
void build_table(Node& root) {
  for (int serial = 0; serial < gostop::match::kRealCardCount; ++serial) {
    auto& card = root.add<Sprite>("card" + std::to_string(serial));
    card.set_sprite_name(gostop::match::card_picture(serial));
    card.set_size(85, 130);
    card.set_position(-560 + 23.0f * static_cast<float>(serial), -200 + 9.0f * static_cast<float>(serial % 7));
    card.set_scale(serial % 3 == 0 ? 0.6f : 1.0f);
    card.set_depth(serial);
  }
  // Each label has its own number and a colour mark in its text, and every other one is outlined,
  // so the texts cannot share one picture.
  for (int i = 0; i < 30; ++i) {
    auto& label = root.add<Label>("lb" + std::to_string(i), "[FFD54F]" + std::to_string(i * 1000) + "[-]냥 점수");
    label.set_position(-500 + 35.0f * static_cast<float>(i), 250);
    label.set_outline(i % 2 == 0);
    label.set_depth(100);
  }
  for (int i = 0; i < 6; ++i) {
    auto& button = root.add<Button>("btn" + std::to_string(i));
    button.set_sprite_name(i % 2 ? "btn_OK" : "btn_Cancel");
    button.set_size(160, 60);
    button.set_position(-400 + 160.0f * static_cast<float>(i), -320);
  }
}

void BM_CachedTableFrame(benchmark::State& state) {
  Node root("UI");
  build_table(root);
  sdl::Screenshotter shooter{{}, {}, gostop::art::game_painters()};
  // This untimed render paints and caches the pictures and texts, so the loop below measures only
  // later frames.
  shooter.render(root);
  for (auto _ : state) benchmark::DoNotOptimize(shooter.render(root).pixels.data());
}
BENCHMARK(BM_CachedTableFrame)->Unit(benchmark::kMillisecond);

void BM_FirstTableFrame(benchmark::State& state) {
  Node root("UI");
  build_table(root);
  for (auto _ : state) {
    // A new renderer in each pass starts without the pictures of the pass before. Its construction
    // is therefore part of the measured time, while building the table is not.
    sdl::Screenshotter shooter{{}, {}, gostop::art::game_painters()};
    benchmark::DoNotOptimize(shooter.render(root).pixels.data());
  }
}
// Fixes the count at three passes, as each one paints everything again.
BENCHMARK(BM_FirstTableFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
