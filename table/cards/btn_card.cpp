/*
 * Builds one card as a button with stacked sprite layers and runs its timed behaviour. A move or
 * scale request starts a tween on the node and notes, in table clock seconds, when its side
 * effects fall due: face refresh, shadow, hit flash or new depth. Some wait in single time fields
 * where 0 means nothing pending, the others in the list `timed_`. Nothing fires by itself:
 * `update` has to run every frame, and `busy` stays true until it has worked everything off.
 */
#include "table/cards/btn_card.h"

#include <algorithm>
#include <stdexcept>

#include "table/cards/card_manager.h"
#include "table/effects/animation_manager.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"

namespace gostop::table {

namespace {

constexpr double kDue = 1e-6;  // an event is due on the first frame whose clock reaches its time

// Marks cleared together when the hand goes quiet; "mission" is not among them and stays. Each
// name must match a layer built in the constructor, because `part` throws on an unknown one.
constexpr const char* kHandMarks[] = {"bell", "bomb", "deadcard", "deadcards", "livecard"};

// Place of the speed line for a card's board slot.
constexpr float kSpeedLine[12][2] = {{-696, -227}, {-557, -227}, {-762, -335}, {-486, -335},
                                     {-694, -445}, {-555, -445}, {-831, -227}, {-417, -445},
                                     {-831, -445}, {-418, -227}, {-977, -290}, {-977, -442}};

platform::Sprite& add_layer(platform::Node& parent, const char* name, const std::string& sprite, float w, float h,
                            bool active) {
  auto& s = parent.add<platform::Sprite>(name);
  s.set_sprite_name(sprite);
  s.set_size(w, h);
  s.set_active(active);
  return s;
}

}  // namespace

BtnCard::BtnCard(TableContext& ctx, GameMain& main, Animation_Manager& ani, CardManager& cards, platform::Node& parent,
                 const std::string& name)
    : ctx_(ctx), main_(main), ani_(ani), cards_(cards) {
  node_ = &parent.add<platform::Button>(name);
  node_->set_size(85, 130);
  node_->set_enabled(false);
  add_layer(*node_, "shadow", "img_card_shadow", 95, 140, false);
  add_layer(*node_, "p_SpinDown", "", 85, 130, true);
  add_layer(*node_, "card", "img_card_0_1", 85, 130, true);
  add_layer(*node_, "sk_Card", "img_card_0_1", 85, 130, true);
  add_layer(*node_, "p_SpinUp", "", 85, 130, true);
  add_layer(*node_, "livecard", "img_mark_livecard", 85, 130, false);
  add_layer(*node_, "deadcard", "img_mark_deadcard", 85, 130, false);
  add_layer(*node_, "deadcards", "img_mark_deadcards", 85, 130, false);
  add_layer(*node_, "mission", "img_mark_mission", 30, 30, false);
  add_layer(*node_, "bomb", "img_mark_bomb", 30, 30, false).set_position(-34, 56);
  add_layer(*node_, "bell", "img_mark_bell", 30, 30, false).set_position(-34, 56);
  for (const char* e : {"effect1", "effect2"}) {
    auto& flash = node_->add<platform::FrameAnimation>(e);
    // `e[6]` is the digit that ends the name: "effect1" goes to entry 0 with the "a" frames,
    // "effect2" to entry 1 with the "b" frames.
    flashes_[e[6] == '1' ? 0 : 1] = &flash;
    flash.set_frames(std::string("img_card_flash_") + (e[6] == '1' ? "a" : "b") + "_", 4);
    flash.set_fps(40);
    flash.set_loop(false);
    flash.set_size(120, 160);
    flash.set_active(false);
  }
  node_->add_handler("OnClick", [this] { OnClick(); });
}

BtnCard::~BtnCard() {
  // The click handler holds `this`, so the button must not outlive the card object.
  if (node_ && node_->parent()) node_->parent()->destroy_child(*node_);
}

double BtnCard::now() const { return ctx_.now(); }

// Throws when the layer is absent or is not a sprite, so a misspelt name shows up at its first use
// instead of being ignored.
platform::Sprite& BtnCard::part(const char* name) {
  auto* n = node_->child(name);
  auto* s = n ? n->as<platform::Sprite>() : nullptr;
  if (!s) throw std::logic_error(std::string("card part missing: ") + name);
  return *s;
}

bool BtnCard::mark_shown(const char* name) { return part(name).active_self(); }
void BtnCard::show_mark(const char* name, bool on) { part(name).set_active(on); }

void BtnCard::hide_hand_marks() {
  for (const char* m : kHandMarks) show_mark(m, false);
}

// The list is not kept sorted; `update` looks for the earliest due entry each time.
void BtnCard::schedule(double at, Timed::What what, std::int32_t value) { timed_.push_back({at, what, value}); }

// Times come in milliseconds and are kept in seconds: at clock 5 with delay 200 and duration 100,
// `end_at` is 5.3. If all four coordinates are -1 the card does not move, but turn, effect and
// depth are still set for that moment.
void BtnCard::MoveToPosition(float startx, float starty, float endx, float endy, float duration, float delay,
                             bool Turn, std::int32_t depth, bool effect) {
  const double t0 = now();
  const double end_at = t0 + (static_cast<double>(delay) + duration) / 1000.0;
  if (startx != -1 || starty != -1 || endx != -1 || endy != -1) {
    // Only the first move uses the given start. Later ones begin at the previous target, so moves
    // requested in a row join up; a stored target of (0, 0) counts as none.
    if (fTargetX == 0 && fTargetY == 0) {
      fTargetX = startx;
      fTargetY = starty;
    }
    const float z = node_->position().z;
    platform::TweenTiming timing;
    timing.duration = duration / 1000.0;
    timing.delay = delay / 1000.0;
    node_->tween_position({fTargetX, fTargetY, z}, {endx, endy, z}, timing);
    fTargetX = endx;
    fTargetY = endy;
  }
  // A later move replaces a pending refresh time, whereas a pending effect keeps its first time.
  if (Turn) fTurnTime = end_at;
  if (effect && fEffect == 0) fEffect = end_at;
  if (depth != -1) {
    // The depth waits in its own queue and the event carries no value: the first depth_on event to
    // fire applies the oldest queued depth, whichever move it came from.
    lDDList.push_back({0, depth});
    schedule(end_at, Timed::What::depth_on);
  }
}

void BtnCard::MoveToScale(float startx, float starty, float endx, float endy, float duration, float delay,
                          bool bShadow) {
  const double t0 = now();
  platform::TweenTiming timing;
  timing.duration = duration / 1000.0;
  timing.delay = delay / 1000.0;
  node_->tween_scale({startx, starty, 1}, {endx, endy, 1}, timing);
  // With `bShadow` the shadow appears when the scaling starts, after the delay; without it the
  // shadow goes off when the scaling ends. A time already pending is not replaced.
  if (bShadow) {
    if (fShadowTime == 0) fShadowTime = t0 + delay / 1000.0;
  } else {
    if (fShadowTimeOut == 0) fShadowTimeOut = t0 + (static_cast<double>(delay) + duration) / 1000.0;
  }
}

void BtnCard::show_picture(match::Serial shown) {
  const std::string picture = match::card_picture(shown);
  part("card").set_sprite_name(picture);
  const int entry = match::face_animation_index(shown);
  if (entry != nFaceAnimation) nFaceAnimation = entry;
  part("sk_Card").set_sprite_name(picture);
}

void BtnCard::TurnCard() {
  show_picture(cardSerial);
  // Four serials share a number: serial 13 gives cardNum 13 / 4 + 1 = 4 and cardType 13 % 4 + 1 =
  // 2.
  cardNum = cardSerial / 4 + 1;
  cardType = cardSerial % 4 + 1;
}

void BtnCard::setTurn(float fDelay) {
  // The face changes after fDelay seconds; kept apart from fTurnTime so that the pending refresh of
  // a position animation stays due as well.
  schedule(now() + fDelay, Timed::What::turn);
}

// Uses the same field as a move's refresh, so it replaces one that is still pending.
void BtnCard::setTurn1(float fDelay) { fTurnTime = now() + fDelay; }

// Keeps the layers stacked around the face: for 120 the lower spin layer gets 119, the picture
// 120, the upper spin layer 121 and the marks and flashes 122. The shadow is left where it is.
void BtnCard::set_face_depth(std::int32_t d) {
  part("card").set_depth(d);
  part("sk_Card").set_depth(d);
  part("p_SpinUp").set_depth(d + 1);
  part("p_SpinDown").set_depth(d - 1);
  for (const char* m : {"livecard", "deadcard", "deadcards", "mission", "bomb", "bell", "effect1", "effect2"}) {
    node_->child(m)->set_depth(d + 2);
  }
}

void BtnCard::set_shadow_depth(std::int32_t d) { part("shadow").set_depth(d); }

void BtnCard::depthOn() {
  if (lDDList.empty()) return;
  const std::int32_t d = lDDList.front().nDepth;
  lDDList.pop_front();
  set_face_depth(d);
}

void BtnCard::DelayDepth(float Delay, std::int32_t Depth) { schedule(now() + Delay, Timed::What::delay_depth, Depth); }

void BtnCard::shadowOn() {
  part("shadow").set_active(true);
  fShadowTime = 0;
}

void BtnCard::shadowOff() {
  part("shadow").set_active(false);
  fShadowTimeOut = 0;
}

// Only board slots 0 to 11 have a place in the table; for other values the line stays where it
// was.
void BtnCard::setEffect() {
  if (boardnum < 0 || boardnum > 11) return;
  main_.place_speed_line(kSpeedLine[boardnum][0], kSpeedLine[boardnum][1]);
}

void BtnCard::effect() {
  // Cleared first, so that the next frame does not fire it again and a new move can set it.
  fEffect = 0;
  for (platform::FrameAnimation* flash : flashes_) {
    flash->set_active(true);
    flash->play();
  }
  const int turn = main_.turnSign;
  const int go = turn == 0 ? ani_.nMyGo : ani_.nYourGO;
  // The speed line needs a Go count other than 0 for the player whose turn it is. It shows frame 1
  // at once, frame 2 after 0.05 s and is hidden after 0.1 s; the count travels with that last
  // event.
  if ((turn == 0 || turn == 1) && go != 0) {
    main_.show_speed_line(1);
    schedule(now() + 0.05, Timed::What::speed_line_2);
    schedule(now() + 0.1, Timed::What::speed_line_end, go);
  }
}

void BtnCard::OnClick() {
  if (main_.turnSign != 0) return;
  // Called before this method clears anything, and only if a callback is set.
  if (ctx_.requests.hand_card_touched) ctx_.requests.hand_card_touched(*this);
  // Whatever the touch did, the marks go until the next turn sets them again.
  for (BtnCard* c : cards_.myhand) {
    c->set_touchable(false);
    c->hide_hand_marks();
    c->part("shadow").set_active(false);
  }
  ani_.remove_timer();
}

void BtnCard::update(double t) {
  if (fTurnTime != 0 && t + kDue >= fTurnTime) {
    fTurnTime = 0;
    TurnCard();
  }
  if (fShadowTime != 0 && t + kDue >= fShadowTime) shadowOn();
  // Checked after the shadow's start, so when both fall due in one frame the shadow ends up off.
  if (fShadowTimeOut != 0 && t + kDue >= fShadowTimeOut) shadowOff();
  if (fEffect != 0 && t + kDue >= fEffect) effect();
  // A flash that has shown its last frame goes away; left on, its last frame hung over the card.
  for (platform::FrameAnimation* flash : flashes_) {
    if (flash->active_self() && !flash->playing()) flash->set_active(false);
  }
  // Timed events in the order they fell due (ties in the order they were scheduled).
  while (true) {
    auto due = timed_.end();
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
      if (t + kDue >= it->at && (due == timed_.end() || it->at < due->at)) due = it;
    }
    if (due == timed_.end()) break;
    // Copied before the erase, which invalidates the iterator; the search then starts afresh.
    const Timed ev = *due;
    timed_.erase(due);
    switch (ev.what) {
      case Timed::What::depth_on:
        depthOn();
        break;
      case Timed::What::turn:
        TurnCard();
        break;
      case Timed::What::delay_depth:
        // Depth 5 puts the picture at 166 and the shadow and lower spin layer at 165; the marks
        // and the upper spin layer keep their depth.
        part("card").set_depth(ev.value + 161);
        part("sk_Card").set_depth(ev.value + 161);
        part("p_SpinDown").set_depth(ev.value + 160);
        part("shadow").set_depth(ev.value + 160);
        break;
      case Timed::What::speed_line_2:
        main_.set_speed_line_frame(2);
        break;
      case Timed::What::speed_line_end:
        main_.hide_speed_line();
        // A count of 3 vibrates, a count of 2 does not.
        if (ev.value > 2) ctx_.vibrate();
        break;
    }
  }
}

// A hit flash that is still playing does not count.
bool BtnCard::busy() const {
  return node_->is_tweening() || fTurnTime != 0 || fShadowTime != 0 || fShadowTimeOut != 0 || fEffect != 0 ||
         !timed_.empty();
}

}  // namespace gostop::table
