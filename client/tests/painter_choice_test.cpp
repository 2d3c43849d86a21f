// Which painter draws each sprite name the client uses, against a record taken once from the art as
// it was: for every name the scenes and their dialogs show, the names the scenes build while running
// and a few names of no family, the natural size of its picture, whether it is drawn at any size,
// and a digest of the picture painted at its natural size. A name that moves to another painter
// changes at least one of them.
//
// The record is client/tests/data/painter_choice.txt. When the art changes on purpose, write it
// again with GOSTOP_WRITE_PAINTER_CHOICE=1 and read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "art/game_painters.h"
#include "client/tests/client_fixture.h"
#include "client/tests/scene_sprite_steps.h"
#include "lobby/level/level_table.h"
#include "match/cards.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"
#include "table/tests/sprite_names.h"
#include "table/flow/grades.h"

namespace gostop::client::testing {
namespace {

const char* const kRecord = GOSTOP_SOURCE_DIR "/client/tests/data/painter_choice.txt";

void names_in(const platform::Node& node, std::set<std::string>& out) {
  if (const auto* animation = node.as<platform::FrameAnimation>()) {
    for (int frame = 1; frame <= animation->frame_count(); ++frame) {
      out.insert(animation->prefix() + std::to_string(frame));
    }
  }
  if (const auto* sprite = node.as<platform::Sprite>(); sprite && !sprite->sprite_name().empty()) {
    out.insert(sprite->sprite_name());
  }
  for (const auto& child : node.children()) names_in(*child, out);
}

// Every sprite name the client's scenes show or build, and names the families must refuse.
std::set<std::string> client_sprite_names() {
  std::set<std::string> names;
  {
    ClientFixture f;
    Client& c = f.start();
    c.runtime().advance_frames(1);
    for (const SceneStep& step : scene_steps()) {
      step.run(c);
      names_in(c.runtime().ui_root(), names);
    }
  }
  for (const SpriteFamily& f : built_sprite_families()) {
    for (int n : f.numbers) names.insert(f.prefix + std::to_string(n) + f.suffix);
  }
  for (const char* name : built_sprite_names()) names.insert(name);
  for (match::Serial s = 0; s <= match::kFaceDown; ++s) {
    for (const std::string& name : {match::card_picture(s), match::mission_picture(s)}) {
      if (!name.empty()) names.insert(name);
    }
  }
  for (std::int64_t money : {0LL, 50'000LL, 3'000'000LL, 70'000'000LL, 999'999'999LL, 2'000'000'000LL, -1LL, -2LL, -3LL}) {
    names.insert(table::flow::grade_sprite(table::flow::grade_for_money(money)));
  }
  for (std::int64_t money = 1; money < 1'000'000'000'000'000; money *= 10) {
    if (auto badge = lobby::level_badge(lobby::LevelSetting(money))) names.insert(*badge);
  }
  // The game table's named pictures and numbered families as the table's own list has them.
  for (std::string_view name : table::named_sprites()) names.insert(std::string(name));
  for (std::string_view prefix : table::numbered_sprite_prefixes()) {
    for (int n = 0; n <= 12; ++n) names.insert(std::string(prefix) + std::to_string(n));
  }
  // Names close to a family that no painter may take.
  for (const char* name : {"zz_no_such_picture", "img_card_13_1", "img_card_1_5", "img_card_0_6", "img_timer_10",
                           "img_num_count_07", "img_text_unknown", "img_10go_1", "img_3go_3", "등급13", "등급0",
                           "img_text_monthB_13", "btn", "img_btn_ok", "img_btn_exit", "img_btn_close",
                           "img_button_link", "Avatar", "Outline", "표시_", "Money_x", "이모티콘_1234"}) {
    names.insert(name);
  }
  return names;
}

std::uint64_t digest(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ULL;
  }
  return h;
}

// One line of the record: "name<TAB>none", or "name<TAB>WxH<TAB>any|fixed<TAB>digest".
std::string choice_line(const platform::sdl::PainterRegistry& painters, platform::sdl::FontSet& fonts,
                        const std::string& name) {
  platform::sdl::PictureSize size;
  const platform::sdl::Painter* painter = painters.find(name, &size);
  if (!painter) return name + "\tnone";
  platform::sdl::Canvas canvas(size.width, size.height, 1, &fonts);
  painter->paint(canvas, name);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest(canvas.image().pixels)));
  std::ostringstream line;
  line << name << '\t' << size.width << 'x' << size.height << '\t' << (painter->fits_any_size ? "any" : "fixed")
       << '\t' << hex;
  return line.str();
}

TEST(PainterChoice, EverySpriteNameOfTheClientIsPaintedAsRecorded) {
  const std::set<std::string> names = client_sprite_names();
  platform::sdl::SdlLibraries libraries(0);
  platform::sdl::FontSet fonts;
  const platform::sdl::PainterRegistry painters = art::game_painters();
  std::map<std::string, std::string> now;
  for (const std::string& name : names) now[name] = choice_line(painters, fonts, name);

  if (std::getenv("GOSTOP_WRITE_PAINTER_CHOICE")) {
    std::ofstream out(kRecord);
    for (const auto& [name, line] : now) out << line << '\n';
    GTEST_SKIP() << "wrote " << kRecord;
  }
  std::ifstream in(kRecord);
  ASSERT_TRUE(in) << "no record at " << kRecord;
  std::map<std::string, std::string> recorded;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) recorded[line.substr(0, line.find('\t'))] = line;
  }
  ASSERT_GT(recorded.size(), 300u);
  std::string differences;
  for (const auto& [name, line] : recorded) {
    auto it = now.find(name);
    const std::string current = it != now.end() ? it->second : choice_line(painters, fonts, name);
    if (current != line) differences += "\n  was " + line + "\n  now " + current;
  }
  EXPECT_TRUE(differences.empty()) << differences;
}

}  // namespace
}  // namespace gostop::client::testing
