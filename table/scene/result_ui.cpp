// The result dialog of a game: win or loss title, money, score lines, marks and its buttons.
#include <string>

#include "platform/ui/frame_animation.h"
#include "table/scene/game_ui_parts.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

using namespace ui;
using platform::FrameAnimation;

void build_result(Node& root) {
  Node& res = panel(root, "P_RESULT", 50);
  Node& pop = node(res, "obj_ResultPop", -1500, 0);
  spr(pop, "spr_BG", "img_result_bg", 0, 0, 760, 560);
  spr(pop, "spr_BG_WinLose", "img_result_bg2", 0, 200, 600, 120);
  spr(pop, "spr_WinLose", "img_text_win", 0, 220, 300, 100);
  spr(pop, "sk_Win", "img_win_animation", -250, 100, 200, 200, false);
  spr(pop, "sk_Lose", "img_lose_animation", -250, 100, 200, 200, false);
  auto& ch = pop.add<FrameAnimation>("sprAni_Char");
  ch.set_frames("img_char_win_", 4);
  ch.set_position(250, 100);
  ch.set_size(180, 200);
  Node& info = lbl(pop, "lb_Info", "승리 보상", 0, 150, 22);
  (void)info;
  for (int i = 0; i < 5; ++i) {
    spr(pop, "spr_Flower" + std::to_string(i + 1), "img_flower", -300 + 150.0f * static_cast<float>(i), 260, 60, 60,
        false);
  }
  Node& page = node(pop, "obj_Result");
  lbl(page, "lb_Money", "", 0, 100, 36);
  lbl(page, "lb_Dia", "", -120, 50, 24);
  lbl(page, "lb_Ranking", "", 120, 50, 24);
  lbl(page, "lb_Result", "", 0, 0, 26);
  Node& marks = node(page, "obj_Marks", 0, -100);
  const char* names[] = {"spr_Go",      "spr_GwangBak", "spr_PeeBak", "spr_GoBak",  "spr_MungDda", "spr_Shake",
                         "spr_OverflowMoney", "spr_AllIn", "spr_3Bbuk", "spr_4Card", "spr_Nagari", "spr_Mission"};
  for (int i = 0; i < 12; ++i) {
    auto& m = spr(marks, names[i], i == 0 ? "표시_0고" : "img_mark_result", -330 + 60.0f * static_cast<float>(i), 0, 56, 40);
    m.set_alpha(0.4f);
  }
  Node& detail = node(pop, "obj_Detail", 0, 0, false);
  lbl(detail, "lb_Score", "", 157, 0, 22);
  lbl(detail, "lb_Mul", "", 300, 0, 22);
  btn(pop, "btn_ResultOK", "img_btn_ok", -120, -230, 160, 60);
  btn(pop, "btn_ResultExit", "img_btn_exit", 120, -230, 160, 60);
  btn(pop, "btn_ResultDetail", "img_btn_detail", 300, 230, 100, 40);
  spr(pop, "spr_Gage", "img_gauge", 0, -270, 600, 14);
}


}  // namespace gostop::table
