// Pictures of a real game at the moments a player looks hardest: cards flying from the deck, the deal
// laid out, the capture choice, the Go/Stop question and the result of a win. One headless client in
// auto mode plays against the scripted server; at the first frame of each moment the table is drawn
// headless with the software renderer and looked at as a person would: a picture (not blank), every
// shown text drawn (its pixels differ from what lies under it), every card object on the screen drawn
// by the card painter over the felt, nothing drawn as a placeholder, and no card at rest or text
// leaving the screen or texts and buttons overlapping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/game_painters.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/tests/screen_layout.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/label.h"
#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

namespace sdl = platform::sdl;

// What one picture showed, measured on the frame it was taken.
struct Look {
  sdl::RgbaImage picture;
  std::size_t colours = 0;                 // distinct colours on a sampling grid
  std::set<std::string> placeholders;      // sprite names drawn as placeholders
  std::vector<std::string> undrawn_cards;  // cards on the screen that do not show over the felt
  std::vector<std::string> undrawn_texts;  // texts whose pixels do not differ from what is under them
  std::vector<std::string> cards_off_screen;
  std::vector<std::string> cards_under_hud;  // cards at rest on the table's buttons or texts
  std::vector<std::string> layout;  // overlapping texts or buttons, texts off the screen
  std::size_t cards_seen = 0;
  std::size_t texts_seen = 0;
};

std::uint32_t pixel(const sdl::RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return static_cast<std::uint32_t>(image.pixels[i]) << 16 | static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 |
         image.pixels[i + 2];
}

std::size_t distinct_colours(const sdl::RgbaImage& image) {
  std::set<std::uint32_t> seen;
  for (int y = 3; y < image.height; y += 7) {
    for (int x = 3; x < image.width; x += 7) seen.insert(pixel(image, x, y) & 0xF8F8F8);
  }
  return seen.size();
}

// Whether two pixels differ enough for an eye to tell them apart.
bool visibly_differ(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    sum += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
  }
  return sum > 24;
}

// The share of a rectangle's pixels (on a grid, inside the picture) that visibly differ between two
// pictures.
double share_differing(const sdl::RgbaImage& a, const sdl::RgbaImage& b, const sdl::ScreenRect& r, int step) {
  int all = 0;
  int differ = 0;
  for (int y = static_cast<int>(r.top) + 1; y < static_cast<int>(r.bottom) && y < a.height; y += step) {
    for (int x = static_cast<int>(r.left) + 1; x < static_cast<int>(r.right) && x < a.width; x += step) {
      if (x < 0 || y < 0) continue;
      ++all;
      if (visibly_differ(pixel(a, x, y), pixel(b, x, y))) ++differ;
    }
  }
  return all == 0 ? 1.0 : static_cast<double>(differ) / all;
}

// The picture with some nodes hidden for one rendering, shown again afterwards.
sdl::RgbaImage render_without(sdl::Screenshotter& shooter, platform::Node& root, const std::vector<platform::Node*>& hide) {
  for (platform::Node* n : hide) n->set_active(false);
  sdl::RgbaImage out = shooter.render(root);
  for (platform::Node* n : hide) n->set_active(true);
  return out;
}

std::string where(const sdl::ScreenRect& r) {
  return "(" + std::to_string(static_cast<int>(r.left)) + "," + std::to_string(static_cast<int>(r.top)) + ")-(" +
         std::to_string(static_cast<int>(r.right)) + "," + std::to_string(static_cast<int>(r.bottom)) + ")";
}

// The opaque pictures that are not part of a card, in draw order: what may hide a card or a text
// drawn before it (an open dialog's frame, a player's panel). The shades that dim the whole screen
// behind a dialog let what is under them show.
struct Cover {
  std::size_t order;
  sdl::ScreenRect rect;
};

bool inside(const platform::Node& node, const platform::Node& ancestor) {
  for (const platform::Node* n = &node; n; n = n->parent()) {
    if (n == &ancestor) return true;
  }
  return false;
}

std::vector<Cover> covers_of(const std::vector<const platform::Node*>& drawn, const platform::Node& card_container) {
  std::vector<Cover> out;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto* s = drawn[i]->as<platform::Sprite>();
    if (!s || s->sprite_name().empty() || s->effective_alpha() * s->colour().a < 0.95f) continue;
    if (inside(*s, card_container)) continue;
    const sdl::Box box = sdl::sprite_box(*s);
    if (box.empty()) continue;
    const sdl::ScreenRect rect = sdl::screen_rect_of(sdl::node_to_ui(*s), box);
    if (!rect.contains(sdl::kScreenRect)) out.push_back({i + 1, rect});
  }
  return out;
}

// Whether something opaque drawn after `order` lies over the centre of `r`.
bool covered(const sdl::ScreenRect& r, std::size_t order, const std::vector<Cover>& covers) {
  const float cx = (r.left + r.right) / 2;
  const float cy = (r.top + r.bottom) / 2;
  for (const Cover& c : covers) {
    if (c.order > order && c.rect.contains({cx, cy, cx, cy})) return true;
  }
  return false;
}

Look look_at(sdl::Screenshotter& shooter, platform::Node& root, CardManager& cards) {
  Look look;
  look.picture = shooter.render(root);
  look.colours = distinct_colours(look.picture);
  look.placeholders = shooter.placeholder_sprites();
  sdl::FontSet fonts;
  const sdl::ScreenLayout layout = sdl::measure_layout(root, fonts, shooter.painters());
  look.layout = sdl::layout_problems(layout);

  const std::vector<const platform::Node*> drawn = platform::draw_order(root);
  std::map<const platform::Node*, std::size_t> order;
  for (const platform::Node* n : drawn) order.emplace(n, order.size() + 1);
  const std::vector<Cover> covers = covers_of(drawn, cards.container());

  // The table's own buttons and texts (those drawn after a dialog layer belong to the open dialog): a
  // card at rest keeps off them.
  std::vector<const sdl::ShownNode*> hud;
  for (const auto* group : {&layout.buttons, &layout.labels}) {
    for (const sdl::ShownNode& n : *group) {
      bool in_dialog = false;
      for (const sdl::ShownNode& layer : layout.layers) in_dialog = in_dialog || layer.order < n.order;
      if (!in_dialog) hud.push_back(&n);
    }
  }

  // Cards: each shown card on the screen must show over what lies under it when no card is drawn.
  std::vector<platform::Node*> card_nodes;
  for (BtnCard* c : cards.all_objects()) {
    if (c->node().active_in_hierarchy() && c->node().effective_alpha() > 0.01f) card_nodes.push_back(&c->node());
  }
  const sdl::RgbaImage felt = render_without(shooter, root, card_nodes);
  for (BtnCard* c : cards.all_objects()) {
    platform::Sprite& face = c->part("card");
    if (!face.active_in_hierarchy() || c->node().effective_alpha() <= 0.01f) continue;
    const sdl::Box box{-face.width() / 2, -face.height() / 2, face.width() / 2, face.height() / 2};
    const sdl::ScreenRect rect = sdl::screen_rect_of(sdl::node_to_ui(face), box);
    const std::string name = c->node().path() + " serial " + std::to_string(c->cardSerial) + " at " + where(rect);
    if (!c->node().is_tweening() && !sdl::kScreenRect.contains(rect, 1)) look.cards_off_screen.push_back(name);
    if (!c->node().is_tweening() && !covered(rect, order[&face], covers)) {
      for (const sdl::ShownNode* h : hud) {
        if (h->rect.overlaps(rect, 2)) look.cards_under_hud.push_back(name + " and " + h->path);
      }
    }
    const sdl::ScreenRect shown = rect.intersect(sdl::kScreenRect);
    if (shown.width() < 4 || shown.height() < 4 || covered(shown, order[&face], covers)) continue;
    ++look.cards_seen;
    if (share_differing(look.picture, felt, shown, 5) < 0.5) look.undrawn_cards.push_back(name);
  }

  // Texts: the pixels of each shown text differ from the picture drawn without any text.
  std::vector<platform::Node*> label_nodes;
  for (const sdl::ShownNode& l : layout.labels) label_nodes.push_back(const_cast<platform::Node*>(l.node));
  const sdl::RgbaImage bare = render_without(shooter, root, label_nodes);
  for (const sdl::ShownNode& l : layout.labels) {
    if (covered(l.rect, l.order, covers)) continue;
    ++look.texts_seen;
    if (share_differing(look.picture, bare, l.rect.intersect(sdl::kScreenRect), 1) < 0.03) {
      look.undrawn_texts.push_back(l.path + " \"" + l.node->as<platform::Label>()->plain_text() + "\"");
    }
  }
  return look;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The client seated at a game in auto mode, a renderer, and a watcher that takes one look at the first
// frame on which a moment has lasted `hold` seconds.
class GameShots : public FlowFixture {
 public:
  using Moment = std::function<bool(GameShots&)>;

  void watch(Moment moment, double hold) {
    hook_ = runtime.frame_end_hooks().add(0, [this, moment = std::move(moment), hold] {
      if (look) return;
      if (!moment(*this)) {
        since_.reset();
        return;
      }
      const double now = runtime.game_clock().time();
      if (!since_) since_ = now;
      if (now - *since_ + 1e-9 >= hold) look = look_at(shooter, runtime.ui_root(), table().cards);
    });
  }

  // Plays games from seed 1 on until the moment has been seen (or the seeds run out).
  void play_until_seen() {
    seat_both();
    gm().OnAutoMode();
    for (std::uint64_t seed = 1; seed < 40 && !look; ++seed) {
      ScriptedGame game(*this, seed);
      if (!game.deal(static_cast<int>(seed % 2))) continue;
      if (!look) game.play();
      advance(6);  // the result dialog closes by itself
    }
  }

  CardManager& cards() { return table().cards; }
  int flying() {
    int n = 0;
    for (BtnCard* c : cards().all_objects()) n += c->node().is_tweening() ? 1 : 0;
    return n;
  }

  // Cards of the hands and the board that rest where they were dealt.
  int arrived() {
    int n = 0;
    for (const auto* group : {&cards().myhand, &cards().yourhand, &cards().board}) {
      for (BtnCard* c : *group) n += c->busy() ? 0 : 1;
    }
    return n;
  }

  sdl::Screenshotter shooter{{}, {}, art::game_painters()};
  std::optional<Look> look;

 private:
  platform::UpdateHooks::Registration hook_;
  std::optional<double> since_;
};

struct ShotCase {
  const char* name;
  GameShots::Moment moment;
  double hold;              // how long the moment lasts before the picture (dialogs opening)
  const char* layout_skip;  // why the layout checks of this case wait for the table's new layout
};

const ShotCase kCases[] = {
    {"DealInFlight",
     [](GameShots& f) {
       // Some of the twenty hand cards and eight board cards have arrived, more are on their way.
       return f.flying() >= 4 && f.arrived() >= 8;
     },
     0, nullptr},
    {"DealSettled",
     [](GameShots& f) {
       return f.cards().myhand.size() == 10 && f.cards().yourhand.size() == 10 && f.cards().board.size() >= 8 &&
              f.flying() == 0;
     },
     0.2, nullptr},
    {"CaptureChoice", [](GameShots& f) { return f.table().popup.objDUWGET->active_in_hierarchy(); }, 0.3, nullptr},
    {"GoStop",
     [](GameShots& f) {
       return f.table().popup.objDUWGO->active_in_hierarchy() && f.table().main.sprMyScore->active_in_hierarchy();
     },
     0.3, nullptr},
    {"ResultWin",
     [](GameShots& f) {
       return f.table().result.shown() && f.table().result.spr_WinLose->sprite_name() == "img_text_win";
     },
     1.0, nullptr},
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class GameScreenshots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(GameScreenshots, ShowTheTableAsAPlayerSeesIt) {
  const ShotCase& c = GetParam();
  GameShots f;
  f.watch(c.moment, c.hold);
  f.play_until_seen();
  ASSERT_TRUE(f.look.has_value()) << "no game reached the moment " << c.name;
  const Look& look = *f.look;
  if (const char* keep = std::getenv("GOSTOP_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(sdl::write_png_file(look.picture, std::filesystem::path(keep) / (std::string("Game") + c.name + ".png"),
                                    error))
        << error;
  }
  EXPECT_GT(look.colours, 40u) << "a nearly blank picture";
  EXPECT_EQ(look.placeholders, std::set<std::string>{});
  EXPECT_GE(look.cards_seen, 10u);
  EXPECT_GE(look.texts_seen, 3u);
  EXPECT_TRUE(look.undrawn_cards.empty()) << joined(look.undrawn_cards);
  EXPECT_TRUE(look.undrawn_texts.empty()) << joined(look.undrawn_texts);
  if (c.layout_skip) GTEST_SKIP() << c.layout_skip;
  EXPECT_TRUE(look.cards_off_screen.empty()) << joined(look.cards_off_screen);
  EXPECT_TRUE(look.cards_under_hud.empty()) << joined(look.cards_under_hud);
  EXPECT_TRUE(look.layout.empty()) << joined(look.layout);
}

INSTANTIATE_TEST_SUITE_P(Moments, GameScreenshots, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::table::flow::testing
