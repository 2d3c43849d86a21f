// The result dialog of a game: win or loss title, money, score lines, marks and its buttons.
//
// The dialog is 760 x 560 around the screen's centre, over a shade that dims the table and takes the
// touches meant for it. From the top: the title on its band with the burst (win) or the gloom (loss)
// behind it and the flowers beside it (win); the character on the left; on the right the money with
// its caption, the two reward figures with theirs (다이아, 랭킹 점수) and the score line; below them
// two rows of the twelve marks, each a chip that names what it is (lit at full opacity, dimmed to 0.4
// by the controller until the final score lights it); the buttons; the countdown gauge on its track.
// The detail page (상세보기) replaces the money, rewards, score line and marks by the score lines and
// the multiplier lines in two columns under their headers.
#include <string>

#include "platform/ui/frame_animation.h"
#include "table/scene/game_ui_parts.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

using namespace ui;
using platform::Colour;
using platform::FrameAnimation;
using platform::Pivot;
using platform::TextAlign;

namespace {

constexpr Colour kCaption{0.82f, 0.86f, 0.92f, 1};
constexpr Colour kGoldText{1.0f, 0.878f, 0.51f, 1};

// Where the right-hand column of the first page is centred.
constexpr float kContentX = 88;

struct MarkLook {
  const char* node;
  const char* caption;  // empty: the picture names the mark itself (the Go count)
  Colour tint;
};

// The marks in the controller's order, two rows of six: the Go count and the four doublings, the
// shake, then the money limits, the instant wins, the nagari carry and the mission.
constexpr MarkLook kMarks[] = {
    {"spr_Go", "", {1, 1, 1, 1}},
    {"spr_GwangBak", "광박", {0.96f, 0.62f, 0.0f, 1}},
    {"spr_PeeBak", "피박", {0.80f, 0.42f, 0.20f, 1}},
    {"spr_GoBak", "고박", {0.90f, 0.22f, 0.21f, 1}},
    {"spr_MungDda", "멍따", {0.45f, 0.58f, 0.14f, 1}},
    {"spr_Shake", "흔들기", {0.61f, 0.32f, 0.85f, 1}},
    {"spr_OverflowMoney", "획득초과", {0.0f, 0.59f, 0.53f, 1}},
    {"spr_AllIn", "올인", {0.85f, 0.11f, 0.38f, 1}},
    {"spr_3Bbuk", "삼뻑", {0.26f, 0.63f, 0.28f, 1}},
    {"spr_4Card", "총통", {0.12f, 0.53f, 0.90f, 1}},
    {"spr_Nagari", "나가리", {0.47f, 0.56f, 0.61f, 1}},
    {"spr_Mission", "미션", {0.36f, 0.42f, 0.85f, 1}},
};

Label& caption(Node& parent, const std::string& name, const std::string& text, float x, float y, int size,
               Colour colour) {
  Label& l = lbl(parent, name, text, x, y, size);
  l.set_colour(colour);
  return l;
}

// A reward figure on a dark pill: its caption at the left, the value (set by the controller) at the
// right.
void reward(Node& page, const std::string& value_name, const std::string& what, float x, float y) {
  spr(page, value_name + "_Bg", "img_count_bg", x, y, 164, 38);
  caption(page, value_name + "_Caption", what, x - 70, y, 17, kCaption).set_pivot(Pivot::left);
  Label& value = lbl(page, value_name, "", x + 70, y, 22);
  value.set_pivot(Pivot::right);
  value.set_colour(kGoldText);
}

// A column of lines of the detail page under its header; the lines grow downwards from the top.
Label& column(Node& page, const std::string& name, const std::string& header, float x) {
  Label& lines = lbl(page, name, "", x, 0, 21);
  lines.set_pivot(Pivot::top);
  lines.set_align(TextAlign::left);
  caption(lines, name + "Head", header, 0, 19, 20, kGoldText);
  return lines;
}

}  // namespace

void build_result(Node& root) {
  Node& res = panel(root, "P_RESULT", 50);
  Node& pop = node(res, "obj_ResultPop", -1500, 0);
  // Dims the table and swallows its touches while the dialog is shown (a dialog layer by its name).
  spr(pop, "spr_Shade", "img_popup_bg", 0, 0, 1400, 820).set_colour({0, 0, 0, 0.45f});
  spr(pop, "spr_BG", "img_result_bg", 0, 0, 760, 560);

  // Title.
  spr(pop, "sk_Win", "img_win_animation", 0, 208, 560, 124, false);
  spr(pop, "sk_Lose", "img_lose_animation", 0, 208, 560, 124, false);
  spr(pop, "spr_BG_WinLose", "img_result_bg2", 0, 212, 460, 92);
  spr(pop, "spr_WinLose", "img_text_win", 0, 214, 200, 92);
  const float flowers[5][3] = {{-302, 226, 56}, {-258, 184, 36}, {0, 272, 40}, {258, 184, 36}, {302, 226, 56}};
  for (int i = 0; i < 5; ++i) {
    spr(pop, "spr_Flower" + std::to_string(i + 1), "img_flower", flowers[i][0], flowers[i][1], flowers[i][2],
        flowers[i][2], false);
  }

  // The character: mirrored for a win by the controller, so its frames carry no words.
  auto& ch = pop.add<FrameAnimation>("sprAni_Char");
  ch.set_frames("img_char_win_", 4);
  ch.set_position(-262, 30);
  ch.set_size(160, 178);

  Node& page = node(pop, "obj_Result");
  // The money's caption: the win's or the loss's.
  caption(page, "lb_Info", "승리 보상", kContentX, 140, 22, kGoldText);
  caption(page, "lb_LoseInfo", "잃은 금액", kContentX, 140, 22, kCaption).set_active(false);
  lbl(page, "lb_Money", "", kContentX, 95, 44).set_colour(kGoldText);
  reward(page, "lb_Dia", "다이아", kContentX - 86, 30);
  reward(page, "lb_Ranking", "랭킹 점수", kContentX + 86, 30);
  lbl(page, "lb_Result", "", kContentX, -36, 28);
  Node& marks = node(page, "obj_Marks", 0, -104);
  for (int i = 0; i < 12; ++i) {
    const MarkLook& look = kMarks[i];
    const float x = -265 + 106.0f * static_cast<float>(i % 6);
    const float y = i < 6 ? 0.0f : -42.0f;
    auto& m = spr(marks, look.node, i == 0 ? "표시_0고" : "img_mark_result", x, y, 100, 34);
    m.set_colour(look.tint);
    m.set_alpha(0.4f);
    if (*look.caption) lbl(m, std::string(look.node) + "_Caption", look.caption, 0, 1, 19);
  }

  // The detail page: the controller puts the score lines at x 157 alone, or at 92 beside the
  // multiplier lines; the page's origin puts 157 on the content's centre.
  Node& detail = node(pop, "obj_Detail", kContentX - 157, 98, false);
  spr(detail, "spr_DetailBg", "img_result_bg", 157, -111, 440, 306).set_colour({0.72f, 0.72f, 0.72f, 1});
  spr(detail, "spr_DetailRule", "img_gauge", 157 + 8, 3, 340, 3).set_colour({1, 0.9f, 0.6f, 0.7f});
  column(detail, "lb_Score", "점수", 157);
  column(detail, "lb_Mul", "배수", 240);

  btn(pop, "btn_ResultDetail", "img_btn_detail", -205, -206, 150, 52);
  btn(pop, "btn_ResultOK", "img_btn_ok", 0, -206, 170, 56);
  btn(pop, "btn_ResultExit", "img_btn_exit", 200, -206, 170, 56);
  spr(pop, "spr_GageTrack", "img_count_bg", 0, -253, 652, 16);
  spr(pop, "spr_Gage", "img_gauge", 0, -253, 644, 10);
}

}  // namespace gostop::table
