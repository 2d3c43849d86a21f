// The result dialog as a player sees it at 1280 x 720: wins and losses with their score lines and a
// few marks lit, on both pages, drawn headless with the software renderer and measured. Every
// picture is painted (no placeholder), no two texts or buttons overlap, everything stays inside the
// dialog's frame, each mark says what it is, and no mirrored picture carries a word.
// GOSTOP_SCREENSHOT_DIR=dir keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/screen_services.h"
#include "app/text/money_text.h"
#include "art/game_painters.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/tests/screen_layout.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

namespace sdl = platform::sdl;

struct ResultCase {
  const char* name;
  bool win;
  bool detail;
  std::function<void(P_RESULT&)> fill;
};

void light(P_RESULT& r, const std::string& mark) {
  for (auto* m : r.marks) {
    if (m->name() == mark) m->set_alpha(1);
  }
}

// The labels as the match flow fills them before it opens the dialog.
void win_with_multipliers(P_RESULT& r) {
  r.lb_Score->set_text("\n고 2점\n광 3점\n고도리 5점\n피 3점");
  r.lb_Mul->set_text("\n고 2배\n피박 2배\n흔들기 2배");
  r.lb_Result->set_text("13점 X 8배\n= 104점");
  r.nScore = 104;
  r.lb_Money->set_text(app::ConvertGameMoney(104 * 1000 / 10 * 9, 0));
  r.spr_Go->set_sprite_name("표시_3고");
  r.spr_Go->set_alpha(1);
  light(r, "spr_PeeBak");
  light(r, "spr_Shake");
}

void loss_with_gwangbak(P_RESULT& r) {
  r.lb_Score->set_text("\n광 3점\n띠 1점\n피 3점");
  r.lb_Mul->set_text("\n광박 2배");
  r.lb_Result->set_text("7점 X 2배\n= 14점");
  r.nScore = 14;
  r.lb_Money->set_text("-" + app::ConvertGameMoney(14 * 1000, 0));
  light(r, "spr_GwangBak");
}

void loss_without_multipliers(P_RESULT& r) {
  r.lb_Score->set_text("\n열끗 1점\n띠 2점\n피 4점");
  r.lb_Result->set_text("7점 X 1배\n= 7점");
  r.nScore = 7;
  r.lb_Money->set_text("-" + app::ConvertGameMoney(7 * 1000, 0));
}

void four_card_win(P_RESULT& r) {
  r.lb_Score->set_text("총통 7점");
  r.lb_Result->set_text("7점 X 1배\n= 7점");
  r.nScore = 7;
  r.lb_Money->set_text(app::ConvertGameMoney(7 * 1000 / 10 * 9, 0));
  light(r, "spr_4Card");
}

// The longest the labels get: every score rule, many doublings, big money, every mark lit.
void everything_at_once(P_RESULT& r) {
  r.lb_Score->set_text("\n고 2점\n광 15점\n고도리 5점\n열끗 3점\n홍단 3점\n청단 3점\n초단 3점\n띠 6점\n피 12점");
  r.lb_Mul->set_text("\n고 128배\n광박 2배\n피박 2배\n고박 2배\n멍따 2배\n흔들기 8배\n나가리 8배\n미션성공 5배");
  r.lb_Result->set_text("54점 X 1,310,720배\n= 1,159,248,000점");
  r.nScore = 1159248000;
  r.lb_Money->set_text(app::ConvertGameMoney(987'654'321'000, 0));
  r.spr_Go->set_sprite_name("표시_9고");
  for (auto* m : r.marks) m->set_alpha(1);
}

const ResultCase kCases[] = {
    {"ResultWin", true, false, win_with_multipliers},
    {"ResultWinDetail", true, true, win_with_multipliers},
    {"ResultLoss", false, false, loss_with_gwangbak},
    {"ResultLossDetail", false, true, loss_with_gwangbak},
    {"ResultLossDetailNoMultiplier", false, true, loss_without_multipliers},
    {"ResultFourCards", true, false, four_card_win},
    {"ResultEverything", true, false, everything_at_once},
    {"ResultEverythingDetail", true, true, everything_at_once},
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The screen rectangle of a sprite's box.
sdl::ScreenRect rect_of(const platform::Sprite& s) {
  return sdl::screen_rect_of(sdl::node_to_ui(s), {-s.width() / 2, -s.height() / 2, s.width() / 2, s.height() / 2});
}

// Whether the picture of `sprite` is the same with and without fonts, that is carries no text.
bool painted_without_words(const sdl::PainterRegistry& painters, sdl::FontSet& fonts, const std::string& sprite,
                           float w, float h) {
  sdl::PictureSize natural;
  const sdl::Painter* painter = painters.find(sprite, &natural);
  if (!painter) return false;
  if (!painter->fits_any_size) {
    w = natural.width;
    h = natural.height;
  }
  sdl::Canvas with(w, h, 1, &fonts);
  sdl::Canvas without(w, h, 1, nullptr);
  painter->paint(with, sprite);
  painter->paint(without, sprite);
  return with.image().pixels == without.image().pixels;
}

void collect_mirrored(const platform::Node& node, std::vector<const platform::Sprite*>& out) {
  if (!node.active_in_hierarchy()) return;
  if (const auto* s = node.as<platform::Sprite>(); s && (s->mirror_x() || s->mirror_y())) out.push_back(s);
  for (const auto& child : node.children()) collect_mirrored(*child, out);
}

class ResultDialogLook : public ::testing::TestWithParam<ResultCase> {
 protected:
  ResultDialogLook() {
    app.attach(runtime);
    app.globals.nPanMoney = 1000;
    runtime.scenes().register_scene("Game", [this](platform::Scene& scene) {
      auto& services = app::add_screen_services(app, scene);
      table = &build_game_scene(app, scene, services);
    });
    runtime.scenes().load_scene("Game");
    runtime.advance_frames(1);
  }

  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  app::AppContext app{audio, [this] { return runtime.game_clock().time(); }, fixture_options()};
  GameTable* table = nullptr;
};

TEST_P(ResultDialogLook, ReadsCleanly) {
  const ResultCase& c = GetParam();
  ASSERT_NE(table, nullptr);
  P_RESULT& r = table->result;
  c.fill(r);
  r.ResultSet(5000, c.win);
  if (c.detail) r.OnDeatil();
  runtime.advance(1.2);  // the character's frames run and the gauge has gone down a little
  ASSERT_TRUE(r.shown());

  sdl::Screenshotter shooter{{}, {}, art::game_painters()};
  const platform::Node& ui = runtime.ui_root();
  const sdl::RgbaImage picture = shooter.render(ui);
  if (const char* keep = std::getenv("GOSTOP_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(sdl::write_png_file(picture, std::filesystem::path(keep) / (std::string(c.name) + ".png"), error))
        << error;
  }
  EXPECT_EQ(shooter.placeholder_sprites(), std::set<std::string>{});

  // Nothing of the dialog overlaps, and everything it shows stays inside its frame.
  const platform::Node* dialog = ui.find("P_RESULT");
  ASSERT_NE(dialog, nullptr);
  sdl::FontSet fonts;
  const sdl::ScreenLayout layout = sdl::measure_layout(*dialog, fonts, shooter.painters());
  EXPECT_TRUE(sdl::layout_problems(layout).empty()) << c.name << ":" << joined(sdl::layout_problems(layout));
  const sdl::ScreenRect frame = rect_of(*r.spr_BG);
  std::size_t texts = 0;
  for (const auto* group : {&layout.labels, &layout.buttons}) {
    for (const sdl::ShownNode& n : *group) {
      EXPECT_TRUE(frame.contains(n.rect)) << n.path << " leaves the dialog";
      ++texts;
    }
  }
  EXPECT_GE(texts, 5u);
  for (const platform::Sprite* s : {r.spr_Gage, r.spr_WinLose, static_cast<platform::Sprite*>(r.sprAni_Char)}) {
    EXPECT_TRUE(frame.contains(rect_of(*s))) << s->path() << " leaves the dialog";
  }
  // The gauge runs on its track.
  const auto* track = ui.find_as<platform::Sprite>("spr_GageTrack");
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(rect_of(*track).contains(rect_of(*r.spr_Gage)));
  EXPECT_LT(r.spr_Gage->fill_amount(), 1.0f);

  // Each button of the dialog takes a touch at its centre; the table under the shade takes none.
  for (const sdl::ShownNode& b : layout.buttons) {
    const sdl::Point centre{(b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2};
    EXPECT_EQ(sdl::touch_target(runtime.ui_root(), sdl::screen_to_ui(centre)), b.node) << b.path;
  }
  EXPECT_EQ(sdl::touch_target(runtime.ui_root(), {-600, 330}), nullptr);
  EXPECT_EQ(sdl::touch_target(runtime.ui_root(), {600, -330}), nullptr);

  // The lines of the detail page stay on its panel.
  if (c.detail) {
    const auto* panel = ui.find_as<platform::Sprite>("spr_DetailBg");
    ASSERT_NE(panel, nullptr);
    for (const sdl::ShownNode& l : layout.labels) {
      if (l.node == r.lb_Score || l.node == r.lb_Mul) {
        EXPECT_TRUE(rect_of(*panel).contains(l.rect)) << l.path << " leaves the detail panel";
      }
    }
  }

  // The page shown has its texts: the money, the rewards and the score line, or the score lines.
  const auto shown = [&](const platform::Node* n) {
    for (const sdl::ShownNode& l : layout.labels) {
      if (l.node == n) return true;
    }
    return false;
  };
  EXPECT_EQ(shown(r.lb_Money), !c.detail);
  EXPECT_EQ(shown(r.lb_Result), !c.detail);
  EXPECT_EQ(shown(r.lb_Dia), !c.detail);
  EXPECT_EQ(shown(r.lb_Score), c.detail);
  EXPECT_EQ(shown(r.lb_Mul), c.detail && !r.lb_Mul->text().empty());
  EXPECT_EQ(shown(r.lb_Info), c.win && !c.detail);

  // No mirrored picture carries a word (the character is mirrored for a win).
  EXPECT_FALSE(painted_without_words(shooter.painters(), fonts, r.spr_WinLose->sprite_name(), 200, 92));  // the check sees words
  std::vector<const platform::Sprite*> mirrored;
  collect_mirrored(*dialog, mirrored);
  EXPECT_EQ(mirrored.empty(), !c.win);
  for (const platform::Sprite* s : mirrored) {
    std::vector<std::string> pictures{s->sprite_name()};
    if (const auto* anim = s->as<platform::FrameAnimation>()) {
      for (int i = 1; i <= anim->frame_count(); ++i) pictures.push_back(anim->prefix() + std::to_string(i));
    }
    for (const std::string& p : pictures) {
      EXPECT_TRUE(painted_without_words(shooter.painters(), fonts, p, s->width(), s->height())) << s->path() << " " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ResultDialogLook, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

class ResultMarks : public TableFixture, public ::testing::Test {};

// Each mark says what it is: a caption of its own, or for the Go mark the count in its picture; a
// closed dialog dims them all and the Go mark reads "고" alone.
TEST_F(ResultMarks, EachMarkNamesItself) {
  P_RESULT& r = t().result;
  std::set<std::string> names;
  for (const platform::Sprite* m : r.marks) {
    const auto* caption = m->find_as<platform::Label>(m->name() + "_Caption");
    if (m == r.spr_Go) {
      EXPECT_EQ(caption, nullptr);
      names.insert(m->sprite_name());
    } else {
      ASSERT_NE(caption, nullptr) << m->name();
      EXPECT_FALSE(caption->text().empty());
      names.insert(caption->text());
    }
  }
  EXPECT_EQ(names.size(), r.marks.size());
  EXPECT_TRUE(names.count("광박") && names.count("피박") && names.count("고박") && names.count("멍따") &&
              names.count("흔들기") && names.count("올인") && names.count("삼뻑") && names.count("총통") &&
              names.count("나가리") && names.count("미션"));
  for (const platform::Sprite* m : r.marks) EXPECT_FLOAT_EQ(m->alpha(), 0.4f) << m->name();
}

// The captions of the money and the rewards are Korean words, and the loss has its own.
TEST_F(ResultMarks, CaptionsFollowTheOutcome) {
  P_RESULT& r = t().result;
  const auto* lose_info = t().ui.find("lb_LoseInfo");
  ASSERT_NE(lose_info, nullptr);
  r.lb_Mul->set_text("");
  r.ResultSet(5000, true);
  EXPECT_TRUE(r.lb_Info->active_self());
  EXPECT_FALSE(lose_info->active_self());
  EXPECT_FALSE(r.lb_MulHead->active_self());
  EXPECT_EQ(t().ui.find_as<platform::Label>("lb_Dia_Caption")->text(), "다이아");
  EXPECT_EQ(t().ui.find_as<platform::Label>("lb_Ranking_Caption")->text(), "랭킹 점수");
  r.OnOK();
  r.lb_Mul->set_text("\n피박 2배");
  r.ResultSet(5000, false);
  EXPECT_FALSE(r.lb_Info->active_self());
  EXPECT_TRUE(lose_info->active_self());
  EXPECT_TRUE(r.lb_MulHead->active_self());
}

}  // namespace
}  // namespace gostop::table::testing
