#include "table/scene/game_ui.h"

#include <string>

#include "table/scene/game_ui_parts.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

namespace {

using namespace ui;

// The card container's offset: table coordinates (x -1100 to -400, y -621 to -22) centred on the
// 1280 x 720 screen.
constexpr float kCardsX = 745;
constexpr float kCardsY = 330;

// One player's panel, counters and score digits; `p` is "My" or "Your".
void player_panel(Node& hud, bool mine) {
  const std::string p = mine ? "My" : "Your";
  const float y = mine ? -250.0f : 250.0f;
  Node& info = node(hud, mine ? "objMyInfo" : "objYourInfo", -520, y, mine);
  spr(info, "spr" + p + "PanelBg", "img_panel_player", 0, 0, 220, 150);
  spr(info, "spr" + p + "Avatar", "img_avatar_1", -60, 20, 80, 80);
  lbl(info, mine ? "sMyID" : "sYourID", "", 40, 40, 22);
  lbl(info, mine ? "lb_MyMoney" : "lb_YouMoney", "", 40, 5, 22);
  spr(info, mine ? "spr_MyGrade" : "spr_YouGrade", "img_grade_1", 40, -25, 60, 24);
  spr(info, mine ? "spr_MyReslut" : "spr_YouReslut", "img_mark_result", 0, -55, 120, 30, false);
  lbl(info, mine ? "lb_MyResultMoney" : "lb_YouResultMoney", "", 0, -55, 22);
  spr(info, "spr" + p + "ExitBook", "img_exit_book", 90, 60, 40, 40, false);
  spr(info, "spr" + p + "SignFirst", "img_sign_first", -95, 60, 40, 40, false);
  spr(info, mine ? "sprMyturn" : "sprYourturn", "img_sign_turn", 0, 80, 220, 12, false);
  spr(info, p + "Sun", "img_sign_first", -95, -60, 40, 40, false);

  Node& score = spr(hud, "spr" + p + "Score", "img_label_score", 560, mine ? -150.0f : 150.0f, 80, 40, false);
  spr(score, "spr" + p + "Score_NUM1", "img_num_score_0", 60, 0, 30, 44, false);
  spr(score, "spr" + p + "Score_NUM2", "img_num_score_0", 30, 0, 30, 44, false);
  const float cy = mine ? -200.0f : 200.0f;
  const char* kinds[3][2] = {{"Go", "img_label_go"}, {"Bbuk", "img_label_bbuk"}, {"Shake", "img_label_shake"}};
  for (int i = 0; i < 3; ++i) {
    Node& label = spr(hud, "spr" + p + kinds[i][0], kinds[i][1], 480 + 70.0f * static_cast<float>(i), cy, 50, 30, false);
    spr(hud, "spr" + p + kinds[i][0] + "Num", "img_num_GoCount_0", 480 + 70.0f * static_cast<float>(i) + 30, cy, 22,
        30, false);
    (void)label;
  }
}

// The counters beside one player's piles, in card-container units.
void pile_counters(Node& cards, bool mine) {
  const std::string your = mine ? "" : "your";
  const std::string spr_prefix = mine ? "spr" : "spryour";
  const float y = mine ? -420.0f : 20.0f;
  Node& c1 = node(cards, your + "cardCount1", -900, y, false);
  spr(c1, spr_prefix + "cardCount1", "img_num_count_0", 0, 0, 20, 28);
  Node& c2 = node(cards, your + "cardCount2", -730, y, false);
  spr(c2, spr_prefix + "cardCount2", "img_num_count_0", 0, 0, 20, 28);
  Node& c3 = node(cards, your + "cardCount3", -540, y, false);
  spr(c3, your + (mine ? "bg1" : "bg1"), "img_count_bg", 0, 0, 30, 30, false);
  spr(c3, your + (mine ? "bg2" : "bg2"), "img_count_bg2", 0, 0, 44, 30, false);
  spr(c3, spr_prefix + "cardCount3_1", "img_num_count_0", 8, 0, 20, 28, false);
  spr(c3, spr_prefix + "cardCount3_2", "img_num_count_0", -8, 0, 20, 28, false);
}

}  // namespace

platform::Node& build_game_ui(platform::Node& parent) {
  Node& root = node(parent, "Game_UI");
  Node& table = panel(root, "TABLE", 0);
  spr(table, "spr_TableBg", "img_table_bg", 0, 0, 1280, 720);

  Node& cards_panel = panel(root, "CARDS_PANEL", 10);
  Node& cards = node(cards_panel, "CARDS", kCardsX, kCardsY);
  pile_counters(cards, true);
  pile_counters(cards, false);
  spr(cards, "sprSpeedLine1", "img_speedline_1", -696, -227, 200, 120, false).set_depth(200);
  Node& mission_area = node(cards, "Mission", -260, -40);
  Node& strip = node(mission_area, "MISSIONCARD");
  for (int i = 1; i <= 4; ++i) spr(strip, "frame" + std::to_string(i), "img_mission_frame", 0, -72, 60.0f * static_cast<float>(i) + 40, 90, false);
  spr(mission_area, "muitiple", "img_x2", 80, -72, 50, 34, false);
  spr(mission_area, "blank", "img_mission_blank", 0, -72, 48, 72, false);

  Node& hud = panel(root, "HUD", 20);
  player_panel(hud, true);
  player_panel(hud, false);
  lbl(hud, "SunText", "선을 정하세요", 0, 100, 28).set_active(false);
  btn(hud, "btn_Exit", "img_btn_exit", 580, 320, 80, 50);
  lbl(hud, "lb_BetMoney", "", 520, 320, 24);
  Node& start = spr(hud, "_objStart", "img_start_panel", 0, 0, 240, 160, false);
  lbl(start, "_lStartTime", "", 0, 0, 60);
  Node& nagari = spr(hud, "NAGARI_Mark", "img_nagari_mark", 0, 280, 160, 60, false);
  spr(nagari, "NAGARI_num", "img_muliple_2", 60, 0, 40, 40);
  spr(hud, "obj_Pause", "img_pause_panel", 0, 0, 1280, 720, false);

  build_effects(root);
  build_dialogs(root);
  build_result(root);
  return root;
}

}  // namespace gostop::table
