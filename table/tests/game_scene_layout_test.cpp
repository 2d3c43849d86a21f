// The game scene's ui as built in a real scene: names the controllers look up exist once, and every
// sprite name shown (also while every effect runs through its steps) is one the painter draws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "app/screen_services.h"
#include "art/game_painters.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/tests/sprite_coverage.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_dump.h"
#include "table/tests/sprite_names.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Nodes whose children repeat per object (card objects, selection and mission cards, coins).
bool repeats_inside(const std::string& name) {
  for (const char* p : {"card_", "suncard_", "missioncard_", "P_missioncard_", "GetItem_"}) {
    // Finding the prefix at position 0 makes this a "starts with" test. "P_missioncard_1"
    // therefore does not match "missioncard_" and needs its own entry.
    if (name.rfind(p, 0) == 0) return true;
  }
  return false;
}

void collect_names(const platform::Node& node, std::map<std::string, int>& names) {
  // The repeating node is counted itself before the walk stops at it, so two containers of the
  // same name are still noticed.
  ++names[node.name()];
  if (repeats_inside(node.name())) return;
  for (const auto& child : node.children()) collect_names(*child, names);
}

// Walks the whole tree, inactive nodes included as far as children() lists them. An animation is
// judged by all its frames, numbered from 1, and not by the one it happens to show: prefix
// "img_9go_" with two frames checks "img_9go_1" and "img_9go_2".
void collect_undrawable(const platform::Node& node, std::vector<std::string>& bad) {
  if (const auto* anim = node.as<platform::FrameAnimation>()) {
    for (int i = 1; i <= anim->frame_count(); ++i) {
      const std::string frame = anim->prefix() + std::to_string(i);
      if (!is_drawable_sprite(frame)) bad.push_back(node.path() + " frame " + frame);
    }
  } else if (const auto* s = node.as<platform::Sprite>()) {
    if (!is_drawable_sprite(s->sprite_name())) bad.push_back(node.path() + " " + s->sprite_name());
  }
  for (const auto& child : node.children()) collect_undrawable(*child, bad);
}

// Loads the game through the scene system instead of building the table directly. The builder
// registered in the constructor sets `table`, so the scene has to be loaded before game_ui() is
// used.
class GameSceneLayout : public ::testing::Test {
 protected:
  GameSceneLayout() {
    app.attach(runtime);
    runtime.scenes().register_scene("Game", [this](platform::Scene& scene) {
      auto& services = app::add_screen_services(app, scene);
      table = &build_game_scene(app, scene, services);
    });
    runtime.scenes().load_scene("Game");
    runtime.advance_frames(1);
  }
  platform::Node& game_ui() { return table->ui; }

  // The order of these members matters: `audio` and `app` read the runtime's clock through their
  // lambdas, and `app` is built on `audio`. Members are destroyed in reverse, so the runtime
  // outlives both.
  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  app::AppContext app{audio, [this] { return runtime.game_clock().time(); }, fixture_options()};
  GameTable* table = nullptr;
};

TEST_F(GameSceneLayout, BuildsHeadlessWithEveryNameOnce) {
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(runtime.scenes().current_name(), "Game");
  std::map<std::string, int> names;
  collect_names(game_ui(), names);
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(table->cards._cards.size(), 51u);
  EXPECT_FALSE(dump_ui(game_ui()).empty());
}

TEST_F(GameSceneLayout, ButtonsClickWithTheButtonSound) {
  auto* go = game_ui().find_as<platform::Button>("btn_GO");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->click_sound(), "Sound/button");
  EXPECT_EQ(go->first_action(), "ONGO");
  EXPECT_EQ(game_ui().find_as<platform::Button>("objDUWGET_Card2")->first_action(), "ONRIGHTCARD");
}

TEST_F(GameSceneLayout, EverySpriteNameIsDrawableThroughEveryEffect) {
  std::vector<std::string> bad;
  std::set<std::string> unpainted;
  const auto painters = art::game_painters();
  // One look makes two separate checks, the naming rules and the painter registry. Both results
  // pile up over all looks; `bad` may list a node several times, while `unpainted` keeps each name
  // once.
  const auto look = [&] {
    collect_undrawable(game_ui(), bad);
    unpainted.merge(platform::sdl::sprites_without_painter(game_ui(), painters));
  };
  look();
  GameTable& t = *table;
  t.GameClear(false);
  t.ani.nGo = 4;
  for (std::int32_t e = 0; e < 40; ++e) {
    // The timer is left out of the loop and run on its own below through SetTimer.
    if (e == match::ANI_TIMER) continue;
    t.ani.bAni = true;
    t.ani.PlusAni(e);
    // Each effect gets at most 40 steps of 0.12 s, or 4.8 s, with a look after every step so that
    // passing pictures are seen too. One still running after that fails the check below.
    for (int guard = 0; guard < 40 && t.ani.running(e); ++guard) {
      runtime.advance(0.12);
      look();
    }
    EXPECT_FALSE(t.ani.running(e)) << e;
  }
  t.ani.SetTimer(10);
  // Twelve seconds take the ten-second timer past its end before the next look.
  runtime.advance(12);
  look();
  // The dialogs and digits the flows fill in.
  t.popup.open_capture_choice(48, 49);
  t.popup.open_four_cards(0, 1, 2, 3);
  t.popup.missionSet(3);
  t.main.nagari(4);
  // A score of 23 fills both digit sprites, so neither is left out of the look.
  GameMain::GetScore(23, t.main.sprMyScore_NUM1, t.main.sprMyScore_NUM2, t.main.sprMyScore);
  t.result.nScore = 1200;
  t.result.ResultSet(5000, false);
  t.result.spr_Go->set_sprite_name("표시_3고");
  t.main.missioncard_Load(0, 3, 48);
  look();
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(bad.empty()) << bad.size() << " undrawable, first: " << bad.front();
  // And the backend's painters draw every one of them.
  std::string names;
  for (const auto& n : unpainted) names += n + " ";
  EXPECT_TRUE(unpainted.empty()) << names;
}

TEST(SpriteNames, Families) {
  // The accepted names sit on the edges of their ranges: 12_4 passes and 13_1 does not, while the
  // group numbered 0 goes up to 5, which 1_5 may not. The empty name counts as drawable, as for a
  // sprite with no picture.
  for (const char* ok : {"img_card_12_4", "img_card_0_5", "img_num_GoCount_7", "img_9go_2", "표시_10고", "",
                         "img_timer_0", "img_anibbuck_5"}) {
    EXPECT_TRUE(is_drawable_sprite(ok)) << ok;
  }
  // A family's prefix is not enough: a missing number, a letter in its place or a go count of 0 is
  // refused.
  for (const char* no : {"img_card_13_1", "img_card_1_5", "img_card_0_6", "img_num_GoCount_", "img_0go_1",
                         "표시_고", "img_timer_x", "nothing"}) {
    EXPECT_FALSE(is_drawable_sprite(no)) << no;
  }
}

// A chance or warning banner writes the set it is about on its pad, in a picture the art paints as
// words (a blank pad there left the star or the sign unexplained).
TEST_F(GameSceneLayout, ChanceAndWarningBannersNameTheirSet) {
  const auto painters = art::game_painters();
  struct Case {
    const char* object;
    const char* set;
  };
  for (const Case c : {Case{"HONGDAN", "홍단"}, Case{"CHUNGDAN", "청단"}, Case{"CHODAN", "초단"}, Case{"GODORI", "고도리"}}) {
    // Four sets and two kinds give eight banners. The node name joins object and kind, as in
    // "HONGDANCHANCE_text", whose picture must be "img_text_홍단 찬스".
    for (const auto& [kind, word] : {std::pair{"CHANCE", "찬스"}, std::pair{"WARNING", "주의"}}) {
      const std::string part = std::string(c.object) + kind + "_text";
      const auto* text = game_ui().find_as<platform::Sprite>(part);
      ASSERT_NE(text, nullptr) << part;
      EXPECT_EQ(text->sprite_name(), "img_text_" + std::string(c.set) + " " + word) << part;
      platform::sdl::PictureSize size;
      // The lookup also fills in `size`, so it must succeed before the width and height are
      // compared.
      ASSERT_NE(painters.find(text->sprite_name(), &size), nullptr) << text->sprite_name();
      EXPECT_EQ(size.width, 300) << text->sprite_name();
      EXPECT_EQ(size.height, 64) << text->sprite_name();
    }
  }
}

}  // namespace
}  // namespace gostop::table::testing
