/*
 * Checks which sprite names the registry built by art::game_painters() can paint, and that the
 * card pictures differ from one another. Most tests just look names up, in lists that are partly
 * written out and partly built from a prefix and a number, and draw nothing. One test paints the
 * cards and compares hashes of their pixels. The last one builds a small node tree and expects the
 * exact set of names in it that have no painter.
 */
#include "platform/sdl/painter_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "art/game_painters.h"
#include "match/cards.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/tests/sprite_coverage.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

class Painters : public ::testing::Test {
 protected:
  // Runs once, before the first test of this fixture, so the headless drivers are chosen before
  // NoTwoCardsLookAlike starts SDL. The registry below is a member and is built anew for each
  // test.
  static void SetUpTestSuite() { testing::use_headless_drivers(); }
  PainterRegistry painters = art::game_painters();
};

// The loop includes kFaceDown itself, so the picture of a face-down card is held to the same size
// as the others.
TEST_F(Painters, EveryCardPictureHasAPainterAndTheCardSize) {
  for (match::Serial serial = 0; serial <= match::kFaceDown; ++serial) {
    for (const std::string& name : {match::card_picture(serial), match::mission_picture(serial)}) {
      // A serial may have no picture of one of the two kinds; an empty name marks that and is not
      // looked up.
      if (name.empty()) continue;
      PictureSize size;
      // ASSERT ends the test here when the lookup fails, so the size checks below never compare a
      // size that find did not fill in.
      ASSERT_TRUE(painters.find(name, &size)) << serial << " " << name;
      EXPECT_EQ(size.width, 85) << name;
      EXPECT_EQ(size.height, 130) << name;
    }
  }
  EXPECT_TRUE(painters.has_painter("img_card_0_5"));  // the mission strip's triple bonus card
}

TEST_F(Painters, TheGamesSpriteFamiliesArePainted) {
  std::vector<std::string> names{
      "Popup_Bg", "btn_OK", "btn_Cancel", "WallScreen", "Loading_Circle", "img_text_win", "img_text_lose",
      "img_text_mission", "img_text_Presentmission", "img_text_DUWgo", "img_text_상대올인", "img_text_획득가능초과",
      "img_button_autoOn", "img_button_수동", "Option_on", "Option_off", "btn23", "btn24", "Avatar0",
      "Avatar1001", "NoName", "Outline3", "등급1", "등급12", "등급100", "등급300", "123", "플러스", "마이너스",
      "img_speedline_1", "img_anigodori_Rbird_2", "img_anizzok_char_4", "img_char_win_1", "img_char_lose1",
      "img_x2", "img_muliple_4", "img_text_monthB_12", "img_text_monthR_1", "기본이모티콘_005", "이모티콘_025", "리트리_권투01", "리트리_신난다03",
      "Money_3", "Icon_Zelt", "checkon", "checkoff", "Adult_btn05", "Adult_btn06", "나가기버튼", "나가기예약버튼"};
  for (const char* prefix : {"img_num_count_", "img_num_score_", "img_num_GoCount_", "img_timer_"}) {
    for (int d = 0; d <= 9; ++d) names.push_back(prefix + std::to_string(d));
  }
  // These labels start at 0, unlike the "img_1go_1" pictures below, which start at 1 and have two
  // frames per number.
  for (int go = 0; go <= 9; ++go) names.push_back("표시_" + std::to_string(go) + "고");
  for (int go = 1; go <= 9; ++go) {
    names.push_back("img_" + std::to_string(go) + "go_1");
    names.push_back("img_" + std::to_string(go) + "go_2");
  }
  for (const char* prefix : {"img_aniHongdan_", "img_aniChungdan_", "img_aniChodan_", "img_aniClean_",
                             "img_ani_ddadak_", "img_ani_newbbuck_", "img_anibbuck_", "img_aniGet_assa_",
                             "img_anigodori_char_"}) {
    for (int frame = 1; frame <= 5; ++frame) names.push_back(prefix + std::to_string(frame));
  }
  // EXPECT lets the loop go on after a miss, so one run reports all the unpainted names. It proves
  // that a painter exists, not what it draws.
  for (const std::string& name : names) EXPECT_TRUE(painters.has_painter(name)) << name;
}

// Some of these names share their beginning with a stricter family: "img_timer_clock_4" must be
// found although "img_timer_" is otherwise followed by a single digit.
TEST_F(Painters, ScreenPartsArePaintedByTheWordsOfTheirNames) {
  for (const char* name : {"popup_bg", "img_popup_bg", "img_result_bg2", "btn_login", "btn_small", "img_btn_go",
                           "img_btn_stop", "img_btn_viewboard", "loading_gage", "loading_gage_bg", "loading_light",
                           "lock", "room_row", "room_wait", "fade_black", "blank", "img_table_bg", "checkbox",
                           "check", "warning_notice", "img_star_2", "img_light_3", "img_timer_clock_4",
                           "img_ani_bomb", "img_ani_fire", "img_ani_smoke", "img_ani_gwangbak", "img_sign_first",
                           "img_mission_o", "img_mission_x", "img_mission_frame", "profile_0", "img_grade_1",
                           "img_coin_1", "img_flower", "img_nagari_sweat_2"}) {
    EXPECT_TRUE(painters.has_painter(name)) << name;
  }
}

// The names sit just past the edge of a family: "img_timer_10" has two digits where one is
// allowed, "img_num_count_07" a leading zero, "img_num_score_" no digit, and "img_3go_3" a third
// frame where there are two. A rule that matched by prefix alone would let them through.
TEST_F(Painters, NamesOutsideAFamilyHaveNoPainter) {
  for (const char* name : {"img_card_13_1", "img_card_1_5", "img_card_1_0", "img_card_0_6", "img_card_1",
                           "img_card_x_1", "img_timer_10", "img_num_count_07", "img_num_score_", "img_text_unknown",
                           "img_10go_1", "img_3go_3", "등급13", "등급0", "img_text_monthB_13",
                           "", "completely_unknown"}) {
    EXPECT_FALSE(painters.has_painter(name)) << name;
  }
}

TEST_F(Painters, NoTwoCardsLookAlike) {
  // Declared before the fonts and the canvases, so SDL is started first and, as locals are
  // destroyed in reverse order, shut down last.
  SdlLibraries libraries(0);
  FontSet fonts;
  // Maps a picture's hash to the first name that produced it, so a failure can name both cards.
  std::map<std::size_t, std::string> seen;
  std::vector<std::string> names;
  for (match::Serial s = 0; s < match::kMonthCardCount; ++s) names.push_back(match::card_picture(s));
  for (const char* special : {"img_card_0_1", "img_card_0_2", "img_card_0_3", "img_card_0_4", "img_card_0_5"}) {
    names.push_back(special);
  }
  for (const std::string& name : names) {
    // A new canvas for each card keeps the pixels of the previous one out of the hash.
    Canvas canvas(85, 130, 1, &fonts);
    painters.find(name)->paint(canvas, name);
    const auto& px = canvas.image().pixels;
    // Identical pictures give identical hashes, so this catches exact copies; two cards that
    // differ in a few hashed bytes still pass, however alike they look.
    const std::size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(px.data()), px.size()));
    // emplace leaves an existing entry untouched, so on a repeated hash `it` points at the earlier
    // card.
    auto [it, fresh] = seen.emplace(hash, name);
    EXPECT_TRUE(fresh) << name << " looks like " << it->second;
  }
}

}  // namespace
}  // namespace gostop::platform::sdl

namespace gostop::platform::sdl {
namespace {

TEST(SpriteCoverage, ListsTheUnpaintedNamesOfAWholeTreeHiddenPartsAndFramesIncluded) {
  const PainterRegistry painters = art::game_painters();
  Node root("UI");
  root.add<Sprite>("card").set_sprite_name("img_card_3_1");
  auto& hidden = root.add<Node>("hidden");
  // The inactive parent must not hide its children from the search: "mystery_picture" is expected
  // in the result.
  hidden.set_active(false);
  hidden.add<Sprite>("odd").set_sprite_name("mystery_picture");
  hidden.add<Sprite>("layer");  // no picture at all
  auto& animation = root.add<FrameAnimation>("anim");
  animation.set_frames("img_timer_", 12);  // frames 1 to 12: 10, 11 and 12 are no digits
  // Comparing whole sets also fails on a name too many, such as the painted card, the frames 1 to
  // 9 or an empty name from "layer".
  EXPECT_EQ(sprites_without_painter(root, painters),
            (std::set<std::string>{"img_timer_10", "img_timer_11", "img_timer_12", "mystery_picture"}));
}

}  // namespace
}  // namespace gostop::platform::sdl
