#include "table/scene/game_ui.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::table {

namespace {

using platform::Button;
using platform::FrameAnimation;
using platform::Label;
using platform::Node;
using platform::Panel;
using platform::Sprite;

// The card container's offset: table coordinates (x -1100 to -400, y -621 to -22) centred on the
// 1280 x 720 screen.
constexpr float kCardsX = 745;
constexpr float kCardsY = 330;

Node& node(Node& parent, const std::string& name, float x = 0, float y = 0, bool active = true) {
  auto& n = parent.add<Node>(name);
  n.set_position(x, y);
  n.set_active(active);
  return n;
}

Sprite& spr(Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h,
            bool active = true) {
  auto& s = parent.add<Sprite>(name);
  s.set_sprite_name(sprite);
  s.set_position(x, y);
  s.set_size(w, h);
  s.set_active(active);
  return s;
}

Label& lbl(Node& parent, const std::string& name, const std::string& text, float x, float y, int size = 24) {
  auto& l = parent.add<Label>(name, text);
  l.set_position(x, y);
  l.set_font_size(size);
  l.set_outline(true);
  return l;
}

Button& btn(Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h) {
  auto& b = parent.add<Button>(name);
  b.set_sprite_name(sprite);
  b.set_position(x, y);
  b.set_size(w, h);
  return b;
}

Panel& panel(Node& parent, const std::string& name, int depth) {
  auto& p = parent.add<Panel>(name);
  p.set_depth(depth);
  return p;
}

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

void effect_parts(Node& obj, const std::string& name, std::initializer_list<const char*> parts,
                  const std::string& picture = "img_ani_char") {
  for (const char* part : parts) {
    std::string sprite = picture;
    const std::string p = part;
    if (p == "_Pad" || p == "_text") sprite = "img_ani_pad";
    if (p.rfind("_star", 0) == 0) sprite = "img_star_" + p.substr(5);
    if (p == "_Warning") sprite = "img_ani_warning";
    if (p.rfind("_Light", 0) == 0) sprite = "img_light_" + (p.size() > 6 ? p.substr(6) : std::string("1"));
    if (p == "_Shade") sprite = "img_ani_shade";
    if (p == "_Gwang") sprite = "img_ani_gwang";
    if (p == "_Backlight") sprite = "img_ani_backlight";
    if (p == "_Circle") sprite = "img_ani_circle";
    if (p.rfind("_Bird", 0) == 0) sprite = "img_bird_" + p.substr(5);
    if (p.rfind("_Text", 0) == 0 && p != "_text") sprite = "img_text_" + (p.size() > 5 ? p.substr(5) : "1");
    // Parts that are shown step by step start hidden; the ones that fill or change frames start shown.
    const bool starts_shown = p == "_Pad" || p == "_text" || p == "_Char" || p == "_Go" || p == "_Bomb" ||
                              p == "_O" || p == "_X1" || p == "_X2";
    spr(obj, name + p, sprite, 0, 0, 300, 160, starts_shown);
  }
}

Node& effect(Node& parent, const std::string& name, const std::string& picture = "img_ani_char") {
  auto& s = spr(parent, name, picture, 0, 0, 400, 200, false);
  s.set_sprite_name(picture == "img_ani_char" ? "" : picture);
  return s;
}

void build_effects(Node& root) {
  Node& fx = panel(root, "EFFECTS", 30);
  for (const char* set : {"HONGDAN", "CHUNGDAN", "CHODAN", "GODORI"}) {
    Node& chance = effect(fx, std::string(set) + "CHANCE");
    chance.set_position(0, 120);
    effect_parts(chance, std::string(set) + "CHANCE", {"_Pad", "_star1", "_star2", "_star3", "_text"});
    Node& warning = effect(fx, std::string(set) + "WARNING");
    warning.set_position(0, 120);
    effect_parts(warning, std::string(set) + "WARNING", {"_Pad", "_Warning", "_Light", "_text"});
  }
  Node& dan = node(fx, "DAN", 0, 10);
  for (const char* set : {"HONGDAN", "CHUNGDAN", "CHODAN"}) effect_parts(effect(dan, set), set, {"_Char"});
  effect_parts(effect(dan, "GODORI"), "GODORI", {"_Char", "_Bird1", "_Bird2", "_Bird3", "_Text1", "_Text2", "_Text3"});
  Node& bak = node(fx, "BAK", 0, 0);
  effect(bak, "GAWNGBAK", "img_ani_gwangbak").set_position(-200, -200);
  effect(bak, "PEEBAK", "img_ani_peebak").set_position(0, -200);
  effect(bak, "GOBAK", "img_ani_gobak").set_position(200, -200);
  Node& gwang = node(fx, "GWANG", 0, 0);
  effect(gwang, "MUNGDDA", "img_ani_mungdda");
  effect_parts(effect(gwang, "TGWANG"), "TGWANG", {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3"});
  effect_parts(effect(gwang, "FGWANG"), "FGWANG",
               {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3", "_Light4", "_Backlight"});
  effect_parts(effect(gwang, "OGWANG"), "OGWANG",
               {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3", "_Light4", "_Light5", "_Circle", "_Backlight"});
  Node& board = node(fx, "BOARD", -50, 180);
  effect_parts(effect(board, "DDADAK"), "DDADAK", {"_Char"});
  effect_parts(effect(board, "BBUCK"), "BBUCK", {"_Char"});
  effect_parts(effect(board, "BBUCKGET"), "BBUCKGET", {"_Char", "_Text"});
  effect_parts(effect(board, "ZZOK"), "ZZOK", {"_Char"});
  Node& bomb = effect(board, "BOMB");
  spr(bomb, "BOMB_Bomb", "img_ani_bomb", 0, 20, 120, 120);
  spr(bomb, "BOMB_Fire", "img_ani_fire", 0, 20, 200, 200, false);
  spr(bomb, "BOMB_Smoke", "img_ani_smoke", 0, 20, 240, 200, false);
  Node& go = effect(fx, "GO");
  spr(go, "GO_Go", "img_1go_1", 0, 0, 360, 200);
  spr(go, "GO_Shade", "img_1go_2", 0, 0, 360, 200, false);
  effect_parts(effect(fx, "CLEAN"), "CLEAN", {"_Char"});
  Node& nagari = effect(fx, "NAGARI");
  spr(nagari, "NAGARI_Banner", "img_ani_banner", 0, -60, 500, 90, false);
  auto& sweat = nagari.add<FrameAnimation>("NAGARI_Sweat");
  sweat.set_frames("img_nagari_sweat_", 4);
  sweat.set_loop(false);
  sweat.set_position(117.7729f, 205.1929f);
  sweat.set_size(60, 80);
  sweat.set_active(false);
  spr(nagari, "NAGARI_Text", "img_text_1", 0, 40, 400, 120, false);
  Node& mo = effect(fx, "MISSION_O");
  mo.set_position(480, 300);
  spr(mo, "MISSION_O_O", "img_mission_o", 0, 0, 80, 80);
  Node& mx = effect(fx, "MISSION_X");
  mx.set_position(480, 300);
  spr(mx, "MISSION_X_X1", "img_mission_x", 0, 0, 80, 80);
  spr(mx, "MISSION_X_X2", "img_mission_x", 0, 0, 80, 80);
  Node& timer = node(fx, "TIMER", 0, 0, false);
  auto& clock = timer.add<FrameAnimation>("TIMER_Clock");
  clock.set_frames("img_timer_clock_", 4);
  clock.set_fps(12);
  clock.set_loop(true);
  clock.set_size(110, 110);
  spr(timer, "TIMER_Num1", "img_timer_0", 14, 0, 28, 40);
  spr(timer, "TIMER_Num2", "img_timer_1", -14, 0, 28, 40);
  Node& first = node(fx, "obj_FirstBbuck", 0, 100, false);
  spr(first, "spr_FirstBbuck", "img_ani_newbbuck_1", 0, 0, 400, 200);
  lbl(first, "lb_FirstBbuck", "", 0, -90, 28);
  Node& coin = spr(fx, "obj_GetItem", "img_coin_1", 367, 147, 40, 40, false);
  (void)coin;
  node(fx, "GetItems");
}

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
