// The effect objects of the game scene: combination banners, brights, board events, bombs, Go,
// nagari, mission marks, the turn timer and the first-ppuk banner.
#include <initializer_list>
#include <string>

#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"
#include "table/scene/game_ui_parts.h"
#include "table/scene/table_layout.h"
#include "table/scene/ui_builders.h"

namespace gostop::table {

using namespace ui;
using platform::FrameAnimation;

namespace {

// Adds one child sprite to obj for each suffix, named name + suffix, and picks its picture from
// the suffix. A suffix that matches no rule, such as "_Char", keeps the picture argument. The
// tests are case-sensitive: "_text" is a pad, while "_Text2" is the picture img_text_2.
void effect_parts(Node& obj, const std::string& name, std::initializer_list<const char*> parts,
                  const std::string& picture = "img_ani_char") {
  for (const char* part : parts) {
    std::string sprite = picture;
    const std::string p = part;
    if (p == "_Pad" || p == "_text") sprite = "img_ani_pad";
    if (p.rfind("_star", 0) == 0) sprite = "img_star_" + p.substr(5);
    if (p == "_Warning") sprite = "img_ani_warning";
    // The number after "_Light" selects the picture: "_Light3" gives img_light_3, and a bare
    // "_Light" gives img_light_1.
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

// Makes the hidden parent sprite of one effect, so parts that start shown still wait until this
// node is switched on. A picture other than the default stays on the node itself, which is how the
// effects without parts get their look.
Node& effect(Node& parent, const std::string& name, const std::string& picture = "img_ani_char") {
  auto& s = spr(parent, name, picture, 0, 0, 400, 200, false);
  s.set_sprite_name(picture == "img_ani_char" ? "" : picture);
  return s;
}

// The words a chance or warning banner writes on its pad: the set's name and what it means.
void name_banner(Node& banner, const std::string& part, const std::string& words) {
  // The part must already exist, so effect_parts has to run first. If it is not found, or is not a
  // sprite, the banner is left as it was.
  Node* text = banner.find(part);
  if (auto* sprite = text ? text->as<platform::Sprite>() : nullptr) {
    // The words are part of the picture's name, so changing a set's name or the word after it asks
    // for a different picture.
    sprite->set_sprite_name("img_text_" + words);
    sprite->set_size(300, 64);
    sprite->set_position(0, -40);  // under the stars and the warning sign
  }
}

}  // namespace

void build_effects(Node& root) {
  Node& fx = panel(root, "EFFECTS", 30);
  struct Set {
    const char* object;
    const char* name;
  };
  // Each set gets two effects at the same place, for example HONGDANCHANCE and HONGDANWARNING.
  // Object names are built from the first string, pictures of words from the second.
  for (const Set set : {Set{"HONGDAN", "홍단"}, Set{"CHUNGDAN", "청단"}, Set{"CHODAN", "초단"}, Set{"GODORI", "고도리"}}) {
    const std::string object = set.object;
    Node& chance = effect(fx, object + "CHANCE");
    chance.set_position(0, 120);
    effect_parts(chance, object + "CHANCE", {"_Pad", "_star1", "_star2", "_star3", "_text"});
    name_banner(chance, object + "CHANCE_text", std::string(set.name) + " 찬스");
    Node& warning = effect(fx, object + "WARNING");
    warning.set_position(0, 120);
    effect_parts(warning, object + "WARNING", {"_Pad", "_Warning", "_Light", "_text"});
    name_banner(warning, object + "WARNING_text", std::string(set.name) + " 주의");
  }
  Node& dan = node(fx, "DAN", 0, 10);
  for (const char* set : {"HONGDAN", "CHUNGDAN", "CHODAN"}) effect_parts(effect(dan, set), set, {"_Char"});
  // Only the _Char part starts shown; the birds and texts have to be switched on one by one.
  effect_parts(effect(dan, "GODORI"), "GODORI", {"_Char", "_Bird1", "_Bird2", "_Bird3", "_Text1", "_Text2", "_Text3"});
  Node& bak = node(fx, "BAK", 0, 0);
  // These three have no parts; the picture sits on the effect node.
  effect(bak, "GAWNGBAK", "img_ani_gwangbak").set_position(-200, -200);
  effect(bak, "PEEBAK", "img_ani_peebak").set_position(0, -200);
  effect(bak, "GOBAK", "img_ani_gobak").set_position(200, -200);
  Node& gwang = node(fx, "GWANG", 0, 0);
  effect(gwang, "MUNGDDA", "img_ani_mungdda");
  // None of the parts of TGWANG, FGWANG and OGWANG is in the list that starts shown, so switching
  // on the parent alone reveals no part.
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
  // The bomb's parts are made one by one because each has its own size, which effect_parts cannot
  // give. The bomb starts shown, fire and smoke hidden.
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
  // The four frames run once and do not repeat.
  sweat.set_loop(false);
  sweat.set_position(117.7729f, 205.1929f);
  sweat.set_size(60, 80);
  sweat.set_active(false);
  spr(nagari, "NAGARI_Text", "img_text_다음 판 배판", 0, 40, 300, 64, false);
  // The mission marks share one spot, so showing both effects together would draw one over the
  // other.
  Node& mo = effect(fx, "MISSION_O");
  mo.set_position(480, 300);
  spr(mo, "MISSION_O_O", "img_mission_o", 0, 0, 80, 80);
  Node& mx = effect(fx, "MISSION_X");
  mx.set_position(480, 300);
  spr(mx, "MISSION_X_X1", "img_mission_x", 0, 0, 80, 80);
  spr(mx, "MISSION_X_X2", "img_mission_x", 0, 0, 80, 80);
  // The flow places the timer at fixed points of its parent; the parent puts them in the right column.
  Node& timer_area = node(fx, "TimerArea", layout::kTimerAreaX, layout::kTimerAreaY);
  Node& timer = node(timer_area, "TIMER", 0, 0, false);
  auto& clock = timer.add<FrameAnimation>("TIMER_Clock");
  // Four frames at 12 per second make one round of the clock a third of a second.
  clock.set_frames("img_timer_clock_", 4);
  clock.set_fps(12);
  clock.set_loop(true);
  clock.set_size(110, 110);
  // Num1 is the right-hand digit and Num2 the left. At 28 wide and 14 either side of the middle
  // they just touch, and the starting pictures read 10.
  spr(timer, "TIMER_Num1", "img_timer_0", 14, 0, 28, 40);
  spr(timer, "TIMER_Num2", "img_timer_1", -14, 0, 28, 40);
  // Only this parent is hidden; switching it on shows the picture and the label together.
  Node& first = node(fx, "obj_FirstBbuck", 0, 100, false);
  spr(first, "spr_FirstBbuck", "img_ani_newbbuck_1", 0, 0, 400, 200);
  lbl(first, "lb_FirstBbuck", "", 0, -90, 28);
  Node& coin = spr(fx, "obj_GetItem", "img_coin_1", 367, 147, 40, 40, false);
  (void)coin;
  // Starts without children.
  node(fx, "GetItems");
}


}  // namespace gostop::table
