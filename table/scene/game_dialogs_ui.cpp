// The in-game decision dialogs and the notices that the opponent is deciding.
//
// Every dialog sits in the middle of the screen in a gold-rimmed frame: a question at the top, the
// cards concerned large enough to tell apart, two big buttons and the countdown gauge along the
// bottom. A dialog that waits for the local player's answer lays a shade over the whole screen
// behind it; the shade is a child of the dialog, so it shows and hides with it, and its picture is
// one the touch rules treat as a solid dialog layer, so a touch beside the dialog reaches no card.
// The shade is the frame picture tinted black and larger than the screen, which keeps the frame's
// rounded corners off the screen.
#include <string>

#include "table/scene/game_ui_parts.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

namespace {

using namespace ui;
using platform::Colour;

constexpr const char* kFrame = "img_popup_bg";
constexpr float kShadeWidth = 1440;
constexpr float kShadeHeight = 880;
constexpr float kDecisionShade = 0.55f;
constexpr float kAnnouncementShade = 0.35f;
// Drawn before everything else of the dialogs' panel.
constexpr int kShadeDepth = -10;

constexpr Colour kTitleColour{0.98f, 0.82f, 0.36f, 1};
constexpr Colour kHintColour{0.72f, 0.78f, 0.84f, 1};

// Card pictures in a dialog: 1.15 to 1.5 times a card on the table.
constexpr float kCardW = 100;
constexpr float kCardH = 153;

// A dark rounded inset: the frame picture tinted black.
Sprite& inset(Node& parent, const std::string& name, float x, float y, float w, float h, float alpha) {
  Sprite& s = spr(parent, name, kFrame, x, y, w, h);
  s.set_colour({0, 0, 0, alpha});
  return s;
}

// The shade over the whole screen behind a dialog placed at the screen's centre.
void shade(Node& dialog, const std::string& name, float alpha) {
  inset(dialog, name, 0, 0, kShadeWidth, kShadeHeight, alpha).set_depth(kShadeDepth);
}

// A full-screen layer that takes touches without showing: while a dialog is put aside to show the
// board, a touch on the board must still not play a card.
// A dialog's shade over the screen and its frame of w x h, named "<prefix>_Shade" and "<prefix>_Frame".
void framed(Node& dialog, const std::string& prefix, float shade_alpha, float w, float h) {
  shade(dialog, prefix + "_Shade", shade_alpha);
  spr(dialog, prefix + "_Frame", kFrame, 0, 0, w, h);
}

void touch_guard(Node& parent, const std::string& name) {
  inset(parent, name, 0, 0, kShadeWidth, kShadeHeight, 0).set_depth(kShadeDepth);
}

Label& text(Node& parent, const std::string& name, const std::string& words, float x, float y, int size,
            Colour colour = {1, 1, 1, 1}, float width = 0) {
  Label& l = lbl(parent, name, words, x, y, size);
  l.set_colour(colour);
  if (width > 0) l.set_size(width, 0);
  return l;
}

Label& title(Node& parent, const std::string& name, const std::string& words, float y) {
  return text(parent, name, words, 0, y, 32, kTitleColour);
}

// A card picture with its shadow under it; the flows set the picture.
Sprite& card(Node& parent, const std::string& name, float x, float y, float w = kCardW, float h = kCardH) {
  spr(parent, name + "_Shadow", "img_card_shadow", x + 3, y - 5, w * 1.08f, h * 1.06f);
  return spr(parent, name, "img_card_0_1", x, y, w, h);
}

// The countdown along the bottom of a frame: a dark track and the gauge the controller fills.
void gauge(Node& parent, const std::string& name, float x, float y, float width) {
  inset(parent, name + "_Track", x, y, width, 24, 0.55f);
  spr(parent, name, "img_gauge", x, y, width - 8, 14);
}

// The button that puts a dialog aside to show the board, inside the node whose alpha fades it.
void view_board_button(Node& parent, const std::string& fade, const std::string& name, float x, float y) {
  Node& wrap = node(parent, fade, x, y);
  btn(wrap, name, "img_btn_viewboard", 0, 0, 128, 50);
}

// The bar left on screen while the board is shown: it holds the gauge and the view button, which
// lie along the bottom of the dialog's frame.
void board_view(Node& dialog, const std::string& name, const std::string& guard, const std::string& bar, float y,
                float width) {
  Node& view = node(dialog, name, 0, 0, false);
  touch_guard(view, guard);
  spr(view, bar, kFrame, 0, y, width, 76);
}

constexpr float kGoW = 660, kGoH = 450;
constexpr float kGoStripY = -kGoH / 2 + 44;

void go_stop(Node& pop) {
  Node& go = node(pop, "objDUWGO", 0, 0, false);
  Node& body = node(go, "obj_GoStop_ViewPopup");
  framed(body, "obj_GoStop", kDecisionShade, kGoW, kGoH);
  // The question (or the all-in and over-the-limit states) as a picture across the top.
  spr(body, "spr_GoStop_State", "img_gostop_state", 0, 162, 380, 64);
  spr(body, "obj_GoStop_AllIn", "img_allin", -262, 172, 84, 40, false);
  spr(body, "obj_GoStop_OverFlow", "img_overflow", -262, 172, 84, 40, false);
  Label& count = text(body, "objDUWGO_go", "", 0, 92, 56, {1.0f, 0.86f, 0.36f, 1});
  count.set_outline(true, {0.55f, 0.06f, 0.06f, 1});
  inset(body, "obj_GoStop_MoneyPill", 0, 26, 470, 50, 0.45f);
  text(body, "lb_GoStop_Money", "", 0, 26, 26, {1, 1, 1, 1}, 450);
  btn(body, "btn_GO", "img_btn_go", -130, -70, 230, 92);
  btn(body, "btn_STOP", "img_btn_stop", 130, -70, 230, 92);
  board_view(go, "obj_GoStop_ViewBoard", "obj_GoStop_BoardGuard", "obj_GoStop_Bar", kGoStripY, kGoW);
  gauge(go, "sprobjDUWGO", -80, kGoStripY, 440);
  view_board_button(go, "aa_Btn_ViewBoard", "Btn_ViewBoard", 222, kGoStripY);
}

constexpr float kFourW = 680, kFourH = 500;
constexpr float kFourStripY = -kFourH / 2 + 44;

void four_cards(Node& pop) {
  Node& keep = node(pop, "objDUWKEEPGOING", 0, 0, false);
  Node& body = node(keep, "obj_4Card_ViewPopup");
  framed(body, "objDUWKEEPGOING", kDecisionShade, kFourW, kFourH);
  title(body, "lb_4Card_Title", "총통", 206);
  text(body, "lb_4Card", "같은 월의 패 4장을 모두 가지고 있습니다.", 0, 166, 24);
  inset(body, "objDUWKEEPGOING_CardWell", 0, 56, 500, 186, 0.3f);
  for (int i = 0; i < 4; ++i) {
    card(body, "objDUWKEEPGOING_Card" + std::to_string(i + 1), -168 + 112.0f * static_cast<float>(i), 56);
  }
  text(body, "lb_4Card_Hint", "스톱: 총통으로 이깁니다   고: 게임을 계속합니다", 0, -60, 21, kHintColour);
  btn(body, "btn_4Card_Go", "img_btn_go", -125, -124, 220, 80);
  btn(body, "btn_4Card_Stop", "img_btn_stop", 125, -124, 220, 80);
  board_view(keep, "obj_4Card_ViewBoard", "objDUWKEEPGOING_BoardGuard", "objDUWKEEPGOING_Bar", kFourStripY, kFourW);
  gauge(keep, "sprobjDUWKEEPGOING", -84, kFourStripY, 460);
  view_board_button(keep, "aa_Btn_4Card_ViewBoard", "Btn_4Card_ViewBoard", 232, kFourStripY);
}

void capture_choice(Node& pop) {
  constexpr float w = 540, h = 450;
  Node& get = node(pop, "objDUWGET", 0, 0, false);
  framed(get, "objDUWGET", kDecisionShade, w, h);
  title(get, "lb_GET", "가져갈 패를 선택하세요", 178);
  for (int i = 0; i < 2; ++i) {
    const std::string name = "objDUWGET_Card" + std::to_string(i + 1);
    const float x = i == 0 ? -100.0f : 100.0f;
    spr(get, name + "_Shadow", "img_card_shadow", x + 4, 6, 140, 212);
    Button& b = btn(get, name, "img_card_0_1", x, 12, 130, 199);
    // A gold rim tells the two cards are the buttons.
    spr(b, name + "_Rim", "img_mark_livecard", 0, 0, 130, 199);
  }
  text(get, "lb_GET_Hint", "패를 눌러 선택합니다", 0, -126, 21, kHintColour);
  gauge(get, "sprobjDUWGET", 0, -h / 2 + 44, w - 90);
}

void ninth_month(Node& pop) {
  constexpr float w = 600, h = 430;
  Node& p9 = node(pop, "objDUW9P", 0, 0, false);
  framed(p9, "objDUW9P", kDecisionShade, w, h);
  title(p9, "lb_9P_Title", "9월 열끗", 170);
  // The card in question: the ninth month's animal.
  card(p9, "objDUW9P_Card", -170, 38, 96, 147).set_sprite_name("img_card_9_1");
  text(p9, "lb_9P", "9월 열끗을 쌍피로 사용하시겠습니까?", 64, 62, 26, {1, 1, 1, 1}, 320);
  text(p9, "lb_9P_Hint", "예: 쌍피로 가져갑니다\n아니오: 열끗으로 둡니다", 64, -6, 21, kHintColour, 320);
  btn(p9, "btn_9P_Yes", "img_btn_yes", -125, -100, 220, 80);
  btn(p9, "btn_9P_No", "img_btn_no", 125, -100, 220, 80);
  gauge(p9, "sprobjDUW9P", 0, -h / 2 + 44, w - 90);
}

void shake(Node& pop) {
  constexpr float w = 600, h = 460;
  Node& d = node(pop, "objDUWSHAKE", 0, 0, false);
  framed(d, "objDUWSHAKE", kDecisionShade, w, h);
  title(d, "lb_Shake", "흔드시겠습니까?", 186);
  text(d, "lb_Shake_Hint", "같은 월의 패 3장을 가지고 있습니다. 흔들면 점수가 2배!", 0, 144, 21, kHintColour);
  inset(d, "objDUWSHAKE_CardWell", 0, 34, 390, 186, 0.3f);
  for (int i = 0; i < 3; ++i) {
    card(d, "objDUWSHAKE_Card" + std::to_string(i + 1), -116 + 116.0f * static_cast<float>(i), 34);
  }
  btn(d, "btn_Shake_Yes", "img_btn_yes", -125, -118, 220, 80);
  btn(d, "btn_Shake_No", "img_btn_no", 125, -118, 220, 80);
  gauge(d, "sprobjDUWSHAKE", 0, -h / 2 + 44, w - 90);
}

void shake_announcement(Node& pop) {
  Node& d = node(pop, "objSHAKED", 0, 0, false);
  framed(d, "objSHAKED", kAnnouncementShade, 500, 300);
  title(d, "lb_Shaked", "흔들었습니다!", 106);
  for (int i = 0; i < 3; ++i) {
    card(d, "objSHAKED_Card" + std::to_string(i + 1), -112 + 112.0f * static_cast<float>(i), -22, 90, 138);
  }
}

void mission_announcement(Node& pop) {
  Node& d = node(pop, "objMISSION", 0, 0, false);
  framed(d, "objMISSION", kAnnouncementShade, 620, 300);
  text(d, "objMISSION_name2", "이번 판 미션", 0, 110, 32, kTitleColour);
  // The mission's cards, laid out by the scene controller from x = -3 to 250 at y = -33; scaled up
  // so they read as cards, their middle falls left of the multiplier.
  Node& cards = node(d, "MISSION", -190, 48);
  cards.set_scale(1.3f);
  spr(d, "objMISSION_multi", "img_x2", 212, 4, 110, 68);
  // The two missions without cards name themselves instead.
  text(d, "objMISSION_name1", "보너스 미션", -60, 32, 34, {1, 1, 1, 1});
  text(d, "lb_Mission", "이 판은 이기기만 하면 달성입니다", -60, -22, 21, kHintColour, 380);
  text(d, "lb_Mission_Hint", "미션을 달성하면 이긴 점수에 배수가 붙습니다", 0, -98, 21, kHintColour);
}

// A notice that the opponent is deciding: a slim banner, no shade, so the board stays in view.
void waiting_notice(Node& pop, const std::string& name, const std::string& label, const std::string& words) {
  Node& d = node(pop, name, 0, 0, false);
  spr(d, name + "_Frame", kFrame, 0, 0, 560, 96);
  text(d, label, words, 0, 0, 26);
}

}  // namespace

void build_dialogs(Node& root) {
  Node& pop = panel(root, "POPUP", 40);
  ninth_month(pop);
  capture_choice(pop);
  four_cards(pop);
  shake(pop);
  go_stop(pop);
  shake_announcement(pop);
  mission_announcement(pop);
  waiting_notice(pop, "objPWCGOSTOP", "lb_PWCGOSTOP", "상대방이 고/스톱을 선택중입니다.");
  waiting_notice(pop, "objPWCPEE", "lb_PWCPEE", "상대방이 9월 열끗을 선택중입니다.");
  waiting_notice(pop, "objPWCGET", "lb_PWCGET", "상대방이 패를 선택중입니다.");
  waiting_notice(pop, "obj_4Card", "lb_4CardWait", "상대방이 총통을 선택중입니다.");
}

}  // namespace gostop::table
