/*
 * Advances a queue of table effects one step per tick and runs the turn countdown as an effect in
 * that same queue. PlusAni appends an effect to lAnimation and its step counter to lAniDelay, two
 * lists paired by position. While bAni is set and the pause panel is hidden, update adds one to a
 * counter and hands it to ANISTART, which changes scene nodes and takes finished effects out. The
 * Delay flag is shared by the countdown and the other effects, while flying coins keep their own
 * list and end times.
 */
#include "table/effects/animation_manager.h"

#include <algorithm>
#include <array>

#include "app/sound/sound_idx.h"
#include "match/steal/money_steal.h"
#include "table/cards/card_manager.h"
#include "table/scene/bind.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"
#include "table/scene/tick_cadence.h"


namespace gostop::table {

namespace {

using S = app::SOUNDIDX;
// Tolerance in seconds: a deadline up to a microsecond ahead counts as reached, so rounding can't
// push a tick to a later frame.
constexpr double kDue = 1e-6;

// The index is the effect number, which ANISTART also uses for effect_scripts, so both tables must
// keep one order. Entries 19 to 27 share the GO object, and 31 and 32 share BBUCK.
constexpr std::array<const char*, 40> kObjects = {
    "HONGDANCHANCE", "CHUNGDANCHANCE", "CHODANCHANCE", "GODORICHANCE", "HONGDANWARNING", "CHUNGDANWARNING",
    "CHODANWARNING", "GODORIWARNING",  "HONGDAN",      "CHUNGDAN",     "CHODAN",         "GODORI",
    "GAWNGBAK",      "PEEBAK",         "GOBAK",        "MUNGDDA",      "TGWANG",         "FGWANG",
    "OGWANG",        "GO",             "GO",           "GO",           "GO",             "GO",
    "GO",            "GO",             "GO",           "GO",           "CLEAN",          "DDADAK",
    "obj_FirstBbuck", "BBUCK",         "BBUCK",        "BBUCKGET",     "ZZOK",           "BOMB",
    "NAGARI",        "TIMER",          "MISSION_O",    "MISSION_X"};

constexpr float kBoardPlaces[12][2] = {{-193, 180}, {-50, 180},  {-253, 83}, {18, 83},    {-193, -29}, {-50, -29},
                                       {-322, 180}, {87, -29},   {-322, -29}, {87, 180}, {-405, -5},  {-405, 115}};

}  // namespace

std::string effect_object_name(std::int32_t CAni) {
  if (CAni < 0 || CAni > 39) return {};
  return kObjects[static_cast<std::size_t>(CAni)];
}

Animation_Manager::Animation_Manager(TableContext& ctx, GameMain& main, CardManager& cards, platform::Node& ui)
    : ctx_(ctx), main_(main), cards_(cards), root_(*bind_node(ui, "EFFECTS")) {
  DAN = bind_node(ui, "DAN");
  BAK = bind_node(ui, "BAK");
  GWANG = bind_node(ui, "GWANG");
  BOARD = bind_node(ui, "BOARD");
  TIMER = bind_node(ui, "TIMER");
  TIMER_Num1 = bind_node<platform::Sprite>(ui, "TIMER_Num1");
  TIMER_Num2 = bind_node<platform::Sprite>(ui, "TIMER_Num2");
  TIMER_Warning = bind_node<platform::FrameAnimation>(ui, "TIMER_Clock");
  obj_FirstBbuck = bind_node(ui, "obj_FirstBbuck");
  spr_FirstBbuck = bind_node<platform::Sprite>(ui, "spr_FirstBbuck");
  lb_FirstBbuck = bind_node(ui, "lb_FirstBbuck");
  obj_GetItem = bind_node(ui, "obj_GetItem");
  obj_Pause = bind_node(ui, "obj_Pause");
  lb_Pause = &obj_Pause->add<platform::Label>("lb_Pause");
  items_ = bind_node(ui, "GetItems");
  // The bomb's resting place is saved before a throw moves the node; ThrowBomb uses it as the end
  // of the flight.
  bomb_home_ = bind_node(ui, "BOMB_Bomb")->position();
}

platform::Node& Animation_Manager::part(const std::string& name) { return *bind_node(root_, name); }

platform::Sprite& Animation_Manager::sprite_part(const std::string& name) {
  return *bind_node<platform::Sprite>(root_, name);
}

platform::Node& Animation_Manager::effect_object(std::int32_t CAni) { return part(effect_object_name(CAni)); }

bool Animation_Manager::running(std::int32_t CAni) const {
  return std::find(lAnimation.begin(), lAnimation.end(), CAni) != lAnimation.end();
}

void Animation_Manager::fill(const std::string& name, float amount) { sprite_part(name).set_fill_amount(amount); }
void Animation_Manager::show(const std::string& name, bool on) { part(name).set_active(on); }
void Animation_Manager::set_sprite(const std::string& name, const std::string& sprite) {
  sprite_part(name).set_sprite_name(sprite);
}

void Animation_Manager::voice(int idx) { ctx_.voice(static_cast<S>(idx)); }

void Animation_Manager::vibration() { ctx_.vibrate(); }

// The counter starts at 0 and update adds one before running a step, so an effect begins at step
// 1. bAni is not set here: unless the caller sets it, as SetTimer does, an idle queue stays idle.
void Animation_Manager::PlusAni(std::int32_t CAni) {
  // An unknown effect would never end: it is not queued.
  if (CAni < 0 || CAni > 39) {
    ctx_.app.log.line("PlusAni: no effect " + std::to_string(CAni));
    return;
  }
  lAnimation.push_back(CAni);
  lAniDelay.push_back(0);
}

void Animation_Manager::leave_queue(std::int32_t CAni, std::int32_t step) {
  // The first entry with this effect and the first counter with this step leave the queue.
  auto a = std::find(lAnimation.begin(), lAnimation.end(), CAni);
  auto d = std::find(lAniDelay.begin(), lAniDelay.end(), step);
  // Either both lists lose an entry or neither does, so their lengths stay equal.
  if (a == lAnimation.end() || d == lAniDelay.end()) return;
  lAnimation.erase(a);
  lAniDelay.erase(d);
}

// ANISTART calls this at each step, so a change to Dan, Bak, Gwang or Board moves the container
// even while its effect runs. A Board outside 0 to 11 leaves BOARD where it is.
void Animation_Manager::place_container(std::int32_t CAni) {
  if (CAni >= 8 && CAni <= 11) {
    DAN->set_position(DAN->position().x, Dan == 1 ? 167.0f : 10.0f, DAN->position().z);
  } else if (CAni >= 12 && CAni <= 14) {
    BAK->set_position(BAK->position().x, Bak == 1 ? 430.0f : 0.0f, BAK->position().z);
  } else if (CAni >= 15 && CAni <= 18) {
    GWANG->set_position(GWANG->position().x, Gwang == 1 ? 325.0f : 0.0f, GWANG->position().z);
  } else if (CAni >= 29 && CAni <= 35 && Board >= 0 && Board <= 11) {
    BOARD->set_position(kBoardPlaces[Board][0], kBoardPlaces[Board][1], BOARD->position().z);
  }
}

// Goes by the turn that TakeTurn stored when the effect began, but reads the hand size now, as the
// effect closes. Nothing happens unless nTempTurn is 0, and without an opponent_seated callback
// the opponent counts as seated.
void Animation_Manager::money_steal_after(std::int32_t CAni) {
  if (nTempTurn != 0) return;
  const bool seated = ctx_.requests.opponent_seated ? ctx_.requests.opponent_seated() : true;
  match::MoneyStealInput in;
  in.effect = static_cast<match::Collection_Animation>(CAni);
  in.hand_size = static_cast<int>(cards_.myhand.size());
  in.first_ppuk = ctx_.state() ? ctx_.state()->first_ppuk[0] : false;
  in.opponent_seated = seated;
  in.stake = ctx_.app.globals.nPanMoney;
  if (auto amount = match::first_turn_money_steal(in); amount && ctx_.requests.money_steal) {
    ctx_.requests.money_steal(*amount);
  }
}


// nTime grows by one per step, so at step n it is n - 1, and ten steps make a second. With nTimer
// at 10, step 51 leaves 5 and starts the warning, and step 101 leaves 0 and ends the countdown.
void Animation_Manager::timer_step(std::int32_t step) {
  if (step == 1) {
    TIMER->set_active(true);
    TIMER->set_rotation(0);
    GetTimer(nTimer, TIMER_Num1, TIMER_Num2);
  } else if (step == 41 || step == 51 || step == 61 || step == 71 || step == 81) {
    ctx_.app.sound.play(2, S::NS_TIMER, 0.0f, false, -1);
  }
  if (Delay) {
    const int left = nTimer - static_cast<int>(nTime / 10.0f);
    GetTimer(left, TIMER_Num1, TIMER_Num2);
    if (left == 5 && !TIMER_Warning->playing()) TIMER_Warning->play();
    if (left <= 0) {
      // Read before the click, so the timeout request goes by whose turn ran out even if the click
      // changes turnSign.
      const bool local_turn = main_.turnSign == 0;
      if (!cards_.myhand.empty()) cards_.myhand.front()->OnClick();
      remove_timer();
      Delay = false;
      nTime = 0;
      if (local_turn && ctx_.requests.turn_timed_out) ctx_.requests.turn_timed_out();
      return;
    }
  }
  nTime += 1;
}

// sznum1 shows the units and sznum2 the tens: 10 gives img_timer_0 and img_timer_1. At 0 or below
// only the units change, and from 100 up the hundreds are dropped.
void Animation_Manager::GetTimer(int num, platform::Sprite* sznum1, platform::Sprite* sznum2) {
  if (!sznum1 || !sznum2) return;
  if (num <= 0) {
    sznum1->set_sprite_name("img_timer_0");
  } else if (num <= 9) {
    sznum1->set_sprite_name("img_timer_" + std::to_string(num));
    sznum2->set_sprite_name("img_timer_0");
  } else {
    sznum1->set_sprite_name("img_timer_" + std::to_string(num % 10));
    sznum2->set_sprite_name("img_timer_" + std::to_string(num / 10 % 10));
  }
}

void Animation_Manager::SetTimer(std::int32_t seconds) {
  // Removing the old entry first keeps a restart from leaving two countdowns in the queue. It also
  // hides TIMER, which reappears when the new effect runs its step 1.
  remove_timer();
  TIMER_Warning->stop();
  TIMER_Warning->set_frames(TIMER_Warning->prefix(), TIMER_Warning->frame_count());
  nTime = 0;
  nTimer = seconds;
  bAni = true;
  PlusAni(match::ANI_TIMER);
}

void Animation_Manager::remove_timer() {
  for (std::size_t i = 0; i < lAnimation.size(); ++i) {
    if (lAnimation[i] == match::ANI_TIMER) {
      // Erased by index in both lists, which keeps the remaining effects paired with their
      // counters.
      lAnimation.erase(lAnimation.begin() + static_cast<std::ptrdiff_t>(i));
      lAniDelay.erase(lAniDelay.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  TIMER->set_active(false);
}

// Of the queue, only the timer's entry goes here; clear_queue is the call that empties it.
void Animation_Manager::reset() {
  remove_timer();
  for (std::int32_t i = 0; i < 40; ++i) {
    if (i == match::ANI_TIMER) continue;
    platform::Node& obj = effect_object(i);
    obj.set_active(false);
  }
  for (auto& c : coins_) items_->destroy_child(*c.node);
  coins_.clear();
  nGo = nMyGo = nYourGO = 0;
  nTime = 0;
}

void Animation_Manager::place_timer_for_turn(bool local) { TIMER->set_position(-380, local ? -64.0f : 213.0f); }

void Animation_Manager::place_timer_for_first_pick() { TIMER->set_position(-365, -132); }

bool Animation_Manager::timer_shown() const { return TIMER->active_self(); }

void Animation_Manager::clear_queue() {
  lAnimation.clear();
  lAniDelay.clear();
}

void Animation_Manager::set_go(bool mine, std::int32_t count) {
  (mine ? nMyGo : nYourGO) = count;
  nGo = count;
}

void Animation_Manager::set_first_ppuk_money(const std::string& text) {
  if (auto* label = lb_FirstBbuck->as<platform::Label>()) label->set_text(text);
}

void Animation_Manager::show_pause(const std::string& text) {
  set_pause_text(text);
  obj_Pause->set_active(true);
}

void Animation_Manager::set_pause_text(const std::string& text) { lb_Pause->set_text(text); }

void Animation_Manager::hide_pause() { obj_Pause->set_active(false); }

bool Animation_Manager::pause_shown() const { return obj_Pause->active_self(); }

// The coin moves from y 147 to -147 when bMy is set, and the other way otherwise. The random shift
// c spreads the starting points, while the end is x 367 for each coin.
void Animation_Manager::SetGetItem(bool bMy, float delay) {
  auto copy = obj_GetItem->clone();
  copy->set_name("GetItem_" + std::to_string(coin_serial_++));
  copy->set_active(true);
  copy->set_scale(1);
  platform::Node& coin = items_->adopt(std::move(copy));
  const int c = ctx_.random_int(-15, 15);
  const float y0 = bMy ? 147.0f : -147.0f;
  coin.set_position(367.0f + static_cast<float>(c), y0);
  platform::TweenTiming timing;
  timing.duration = 1.2;
  timing.delay = delay;
  coin.tween_position({367.0f + static_cast<float>(c), y0, 0}, {367.0f, -y0, 0}, timing);
  coin.tween_scale({1.2f, 1.2f, 1.2f}, {0.7f, 0.7f, 0.7f}, timing);
  coins_.push_back({&coin, ctx_.now() + delay + 1.2});
}

// Ten coins start 0.05 s apart: the last waits 0.45 s and lands 1.65 s after the call.
void Animation_Manager::ItemGetAni(bool bMy) {
  for (int i = 0; i < 10; ++i) SetGetItem(bMy, 0.05f * static_cast<float>(i));
}

void Animation_Manager::update(double now) {
  // A shown timer switches Delay on again each frame, even after an effect has cleared it.
  if (TIMER->active_self()) Delay = true;
  // Coins are removed ahead of the early return, so they go even while the queue is idle or
  // paused.
  for (auto it = coins_.begin(); it != coins_.end();) {
    if (now + kDue >= it->ends_at && !it->node->is_tweening()) {
      items_->destroy_child(*it->node);
      it = coins_.erase(it);
    } else {
      ++it;
    }
  }
  if (!bAni || obj_Pause->active_self() || now + kDue < nextTime) return;
  nextTime = next_tick(nextTime, now, spawnRate);
  // Both sizes are read again on each pass because a step may erase entries from the lists.
  for (std::size_t i = 0; i < lAnimation.size() && i < lAniDelay.size(); ++i) {
    lAniDelay[i] += 1;
    ANISTART(lAnimation[i], lAniDelay[i]);
  }
  if (lAnimation.empty()) bAni = false;
}

}  // namespace gostop::table

