// The in-game decision dialogs and the notices that the opponent is deciding.
#include <string>

#include "table/scene/game_ui_parts.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

using namespace ui;

void build_dialogs(Node& root) {
  Node& pop = panel(root, "POPUP", 40);
  const auto dialog = [&](const std::string& name, float w, float h) -> Node& {
    Node& d = spr(pop, name, "img_popup_bg", 0, 0, w, h, false);
    return d;
  };
  const auto gauge = [](Node& d, const std::string& name) { spr(d, name, "img_gauge", 0, -150, 400, 16); };
  Node& p9 = dialog("objDUW9P", 520, 360);
  lbl(p9, "lb_9P", "9월 열끗을 쌍피로 사용하시겠습니까?", 0, 60, 26);
  btn(p9, "btn_9P_Yes", "img_btn_yes", -90, -80, 150, 60);
  btn(p9, "btn_9P_No", "img_btn_no", 90, -80, 150, 60);
  gauge(p9, "sprobjDUW9P");

  Node& get = dialog("objDUWGET", 520, 380);
  lbl(get, "lb_GET", "가져갈 패를 선택하세요.", 0, 140, 26);
  btn(get, "objDUWGET_Card1", "img_card_0_1", -90, 0, 120, 180);
  btn(get, "objDUWGET_Card2", "img_card_0_1", 90, 0, 120, 180);
  gauge(get, "sprobjDUWGET");

  Node& keep = dialog("objDUWKEEPGOING", 620, 420);
  Node& body = node(keep, "obj_4Card_ViewPopup");
  lbl(body, "lb_4Card", "같은 월 4장을 가지고 있습니다.", 0, 160, 26);
  for (int i = 0; i < 4; ++i) {
    spr(body, "objDUWKEEPGOING_Card" + std::to_string(i + 1), "img_card_0_1", -165 + 110.0f * static_cast<float>(i),
        40, 90, 135);
  }
  btn(body, "btn_4Card_Go", "img_btn_go", -100, -100, 160, 60);
  btn(body, "btn_4Card_Stop", "img_btn_stop", 100, -100, 160, 60);
  node(keep, "obj_4Card_ViewBoard", 0, 0, false);
  Node& view4 = btn(keep, "Btn_4Card_ViewBoard", "img_btn_viewboard", 260, 180, 80, 40);
  node(view4, "aa_Btn_4Card_ViewBoard");
  gauge(keep, "sprobjDUWKEEPGOING");

  Node& shake = dialog("objDUWSHAKE", 560, 400);
  lbl(shake, "lb_Shake", "흔드시겠습니까?", 0, 150, 26);
  for (int i = 0; i < 3; ++i) {
    spr(shake, "objDUWSHAKE_Card" + std::to_string(i + 1), "img_card_0_1", -110 + 110.0f * static_cast<float>(i), 30,
        90, 135);
  }
  btn(shake, "btn_Shake_Yes", "img_btn_yes", -90, -100, 150, 60);
  btn(shake, "btn_Shake_No", "img_btn_no", 90, -100, 150, 60);
  gauge(shake, "sprobjDUWSHAKE");

  Node& go = dialog("objDUWGO", 600, 420);
  Node& gobody = node(go, "obj_GoStop_ViewPopup");
  lbl(gobody, "objDUWGO_go", "", 0, 150, 40);
  lbl(gobody, "lb_GoStop_Money", "", 0, 80, 26);
  spr(gobody, "spr_GoStop_State", "img_gostop_state", 0, 30, 200, 40);
  spr(gobody, "obj_GoStop_AllIn", "img_allin", -150, 30, 90, 40, false);
  spr(gobody, "obj_GoStop_OverFlow", "img_overflow", 150, 30, 90, 40, false);
  btn(gobody, "btn_GO", "img_btn_go", -100, -80, 160, 70);
  btn(gobody, "btn_STOP", "img_btn_stop", 100, -80, 160, 70);
  node(go, "obj_GoStop_ViewBoard", 0, 0, false);
  Node& viewgo = btn(go, "Btn_ViewBoard", "img_btn_viewboard", 250, 180, 80, 40);
  node(viewgo, "aa_Btn_ViewBoard");
  gauge(go, "sprobjDUWGO");

  Node& shaked = dialog("objSHAKED", 480, 260);
  lbl(shaked, "lb_Shaked", "흔들었습니다!", 0, 90, 26);
  for (int i = 0; i < 3; ++i) {
    spr(shaked, "objSHAKED_Card" + std::to_string(i + 1), "img_card_0_1", -100 + 100.0f * static_cast<float>(i), -10,
        80, 120);
  }
  Node& mission = dialog("objMISSION", 560, 300);
  lbl(mission, "objMISSION_name1", "", -120, 110, 26);
  lbl(mission, "objMISSION_name2", "", 120, 110, 26);
  spr(mission, "objMISSION_multi", "img_x2", 200, 40, 80, 50);
  lbl(mission, "lb_Mission", "", 0, -110, 22);
  node(mission, "MISSION", -180, 0);
  lbl(dialog("objPWCGOSTOP", 460, 140), "lb_PWCGOSTOP", "상대방이 고/스톱을 선택중입니다.", 0, 0, 24);
  lbl(dialog("objPWCPEE", 460, 140), "lb_PWCPEE", "상대방이 9월 열끗을 선택중입니다.", 0, 0, 24);
  lbl(dialog("objPWCGET", 460, 140), "lb_PWCGET", "상대방이 패를 선택중입니다.", 0, 0, 24);
  lbl(dialog("obj_4Card", 460, 140), "lb_4CardWait", "상대방이 선택중입니다.", 0, 0, 24);
}


}  // namespace gostop::table
