// Every picture a scene of the client asks for is one the SDL backend paints: each scene (Login,
// Loading, Lobby, Game) with every dialog that opens in it, hidden nodes and frame animations
// included, and the names the scenes put together while running (digits, cards, months, grades,
// avatars, effect frames), listed as the code builds them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/game_painters.h"
#include "client/tests/client_fixture.h"
#include "client/tests/scene_sprite_steps.h"
#include "lobby/level/level_table.h"
#include "match/cards.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/tests/sprite_coverage.h"
#include "table/flow/grades.h"

namespace gostop::client::testing {
namespace {

using Step = SceneStep;
using Family = SpriteFamily;

TEST(SceneSprites, EverySceneAndItsDialogsAsksOnlyForPaintedPictures) {
  ClientFixture f;
  Client& c = f.start();
  c.runtime().advance_frames(1);
  const platform::sdl::PainterRegistry painters = art::game_painters();
  std::map<std::string, std::string> unpainted;  // sprite name -> the first step that showed it
  std::vector<Step> steps = scene_steps();
  for (const Step& step : steps) {
    ASSERT_NO_FATAL_FAILURE(step.run(c));
    ASSERT_EQ(c.runtime().scenes().current_name(), step.scene) << step.what;
    if (step.shown) {
      EXPECT_TRUE(step.shown(c)) << step.what << " does not show";
    }
    for (const std::string& name : platform::sdl::sprites_without_painter(c.runtime().ui_root(), painters)) {
      unpainted.emplace(name, step.scene + ": " + step.what);
    }
  }
  std::string list;
  for (const auto& [name, where] : unpainted) list += "\n  \"" + name + "\" (" + where + ")";
  EXPECT_TRUE(unpainted.empty()) << list;
}

TEST(SceneSprites, NamesBuiltWhileRunningHaveAPainter) {
  const platform::sdl::PainterRegistry painters = art::game_painters();
  // The painters know their families; a name of none of them has no painter (else this test says nothing).
  ASSERT_FALSE(painters.has_painter("zz_no_such_picture"));
  std::vector<std::string> missing;
  for (const Family& f : built_sprite_families()) {
    for (int n : f.numbers) {
      const std::string name = f.prefix + std::to_string(n) + f.suffix;
      if (!painters.has_painter(name)) missing.push_back(name + " (" + f.where + ")");
    }
  }
  // Card faces and backs of every serial, as the cards, the dialogs and the selection cards show them.
  for (match::Serial s = 0; s < 48; ++s) {
    const std::string name = match::card_picture(s);
    if (!painters.has_painter(name)) missing.push_back(name + " (card " + std::to_string(s) + ")");
  }
  for (match::Serial s : {48, 49, 50, match::kBombDummy, match::kFaceDown}) {
    const std::string name = match::card_picture(s);
    if (!painters.has_painter(name)) missing.push_back(name + " (card " + std::to_string(s) + ")");
  }
  // The grades of the game table and the level badges of the lobby.
  for (std::int64_t money : {0LL, 50'000LL, 3'000'000LL, 70'000'000LL, 999'999'999LL, 2'000'000'000LL, -1LL, -2LL, -3LL}) {
    const std::string name = table::flow::grade_sprite(table::flow::grade_for_money(money));
    if (!painters.has_painter(name)) missing.push_back(name + " (grade for " + std::to_string(money) + ")");
  }
  for (std::int64_t money = 1; money < 1'000'000'000'000'000; money *= 10) {
    const std::optional<std::string> badge = lobby::level_badge(lobby::LevelSetting(money));
    ASSERT_TRUE(badge.has_value()) << money;
    if (!painters.has_painter(*badge)) missing.push_back(*badge + " (lobby level for " + std::to_string(money) + ")");
  }
  for (const char* name : built_sprite_names()) {
    if (!painters.has_painter(name)) missing.push_back(name);
  }
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << list;
}

}  // namespace
}  // namespace gostop::client::testing
