#include "table/scene/game_ui.h"

#include <string>

#include "table/scene/game_ui_parts.h"
#include "table/scene/table_layout.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

namespace {

using namespace ui;

// One player's panel in the right column, with its signs, and the row of score and counters beside
// it; `mine` tells the local player's from the opponent's.
void player_panel(Node& hud, bool mine) {
  using namespace layout;
  const std::string p = mine ? "My" : "Your";
  Node& info = node(hud, mine ? "objMyInfo" : "objYourInfo", kPanelX, mine ? kMyPanelY : kYourPanelY, mine);
  // The turn glow lies under the panel and shows around its edge.
  spr(info, mine ? "sprMyturn" : "sprYourturn", "img_sign_turn", 0, 0, 238, 144, false);
  spr(info, "spr" + p + "PanelBg", "img_panel_player", 0, 0, 224, 130);
  spr(info, "spr" + p + "Avatar", "img_avatar_1", -72, 16, 66, 66);
  spr(info, mine ? "spr_MyGrade" : "spr_YouGrade", "img_grade_1", -72, -38, 28, 28);
  lbl(info, mine ? "sMyID" : "sYourID", "", 36, 38, 20);
  lbl(info, mine ? "lb_MyMoney" : "lb_YouMoney", "", 36, 10, 18);
  // The money won or lost in this room so far: a plus or minus sign before the amount.
  spr(info, mine ? "spr_MyReslut" : "spr_YouReslut", "플러스", -18, -26, 22, 22);
  lbl(info, mine ? "lb_MyResultMoney" : "lb_YouResultMoney", "", 44, -26, 18);
  spr(info, "spr" + p + "ExitBook", "img_exit_book", 62, 64, 90, 28, false);
  spr(info, "spr" + p + "SignFirst", "img_sign_first", -102, 56, 34, 34, false);
  // The pick's winner gets a seal over the avatar until the deal.
  spr(info, p + "Sun", "img_sun_emblem", -72, 16, 70, 70, false);

  // Score pill ("13 점") at the right, Go, ppuk and shake counters to its left.
  const float row = mine ? kMyCounterRowY : kYourCounterRowY;
  Node& score = spr(hud, "spr" + p + "Score", "img_label_score", 562, row, 110, 44, false);
  spr(score, "spr" + p + "Score_NUM1", "img_num_score_0", 4, 0, 26, 36, false);
  spr(score, "spr" + p + "Score_NUM2", "img_num_score_0", -20, 0, 26, 36, false);
  const char* kinds[3][2] = {{"Go", "img_label_go"}, {"Bbuk", "img_label_bbuk"}, {"Shake", "img_label_shake"}};
  for (int i = 0; i < 3; ++i) {
    const float x = 250 + 88.0f * static_cast<float>(i);
    spr(hud, "spr" + p + kinds[i][0], kinds[i][1], x, row, 52, 30, false);
    spr(hud, "spr" + p + kinds[i][0] + "Num", "img_num_GoCount_0", x + 36, row, 22, 30, false);
  }
}

// The counters beside one player's piles, in card-container units: a badge over the lower left corner
// of the first card of the animal, ribbon and junk piles.
void pile_counters(Node& cards, bool mine) {
  const std::string your = mine ? "" : "your";
  const std::string spr_prefix = mine ? "spr" : "spryour";
  const float y = mine ? -514.0f : -74.0f;
  Node& c1 = node(cards, your + "cardCount1", -968, y, false);
  c1.set_depth(90);
  spr(c1, your + "cardCount1_bg", "img_count_bg", 0, 0, 30, 30);
  spr(c1, spr_prefix + "cardCount1", "img_num_count_0", 0, 0, 18, 24);
  Node& c2 = node(cards, your + "cardCount2", -798, y, false);
  c2.set_depth(90);
  spr(c2, your + "cardCount2_bg", "img_count_bg", 0, 0, 30, 30);
  spr(c2, spr_prefix + "cardCount2", "img_num_count_0", 0, 0, 18, 24);
  spr(c2, spr_prefix + "cardCount2_2", "img_num_count_1", -12, 0, 16, 24, false);
  Node& c3 = node(cards, your + "cardCount3", -607, y, false);
  c3.set_depth(90);
  spr(c3, your + "bg1", "img_count_bg", 0, 0, 30, 30, false);
  spr(c3, your + "bg2", "img_count_bg2", 0, 0, 42, 30, false);
  spr(c3, spr_prefix + "cardCount3_1", "img_num_count_0", 7, 0, 16, 24, false);
  spr(c3, spr_prefix + "cardCount3_2", "img_num_count_0", -7, 0, 16, 24, false);
}

}  // namespace

platform::Node& build_game_ui(platform::Node& parent) {
  using namespace layout;
  Node& root = node(parent, "Game_UI");
  Node& table = panel(root, "TABLE", 0);
  spr(table, "spr_TableBg", "img_table_bg", 0, 0, 1280, 720);

  Node& cards_panel = panel(root, "CARDS_PANEL", 10);
  Node& cards = node(cards_panel, "CARDS", kCardsX, kCardsY);
  cards.set_scale(kCardsScale);
  pile_counters(cards, true);
  pile_counters(cards, false);
  spr(cards, "sprSpeedLine1", "img_speedline_1", -696, -227, 200, 120, false).set_depth(200);

  Node& hud = panel(root, "HUD", 20);
  player_panel(hud, true);
  player_panel(hud, false);
  // The mission strip of this game, between the two players' counters.
  Node& mission_area = node(hud, "Mission", 300, 140);
  Node& strip = node(mission_area, "MISSIONCARD");
  const float frame_widths[4] = {62, 112, 130, 160};
  const float frame_x[4] = {-27, -30.5f, -30, -29};
  for (int i = 0; i < 4; ++i) {
    spr(strip, "frame" + std::to_string(i + 1), "img_mission_frame", frame_x[i], -72, frame_widths[i], 86, false);
  }
  spr(mission_area, "muitiple", "img_x2", 86, -72, 50, 34, false);
  spr(mission_area, "blank", "img_mission_blank", -27, -72, 48, 72, false);
  lbl(hud, "SunText", "선을 정하세요", kBoardX, 248, 28).set_active(false);
  Node& bet = spr(hud, "spr_BetMoneyBg", "img_stake_bg", kPanelX, 125, 150, 40);
  lbl(bet, "lb_BetMoney", "", 0, 0, 22);
  btn(hud, "btn_Exit", "img_btn_exit", kExitButtonX, kExitButtonY, 104, 46);
  Node& start = spr(hud, "_objStart", "img_start_panel", kBoardX, kBoardY, 240, 160, false);
  lbl(start, "_lStartTime", "", 0, 0, 60);
  Node& nagari = spr(hud, "NAGARI_Mark", "img_nagari_mark", kPanelX - 16, 62, 150, 50, false);
  spr(nagari, "NAGARI_num", "img_muliple_2", 96, 0, 40, 40);
  spr(hud, "obj_Pause", "img_pause_panel", 0, 0, 1280, 720, false);

  build_effects(root);
  build_dialogs(root);
  build_result(root);
  return root;
}

}  // namespace gostop::table
