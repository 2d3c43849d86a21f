/*
 * Puts the player's mid-game decisions on screen and sends the answers out through ctx_.requests.
 * An open_ call fills in the dialog's content, shows it and starts the single countdown that the
 * dialogs share (Timer, MaxTimer, tmpSpr, bTimer), so the dialog opened last owns it. An answer
 * comes from a click, from a delayed auto-mode call, or from time_out once update has run the
 * countdown below zero; all of them end in the same ON handlers, which send the request and hide
 * the dialog. nPutCard has to be set from outside before a capture or shake question is answered.
 */
#include "table/dialogs/popup.h"

#include "match/autoplay/auto_choice.h"
#include "platform/ui/tween.h"
#include "table/dialogs/result_dialog.h"
#include "table/effects/animation_manager.h"
#include "table/scene/bind.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"
#include "table/scene/tick_cadence.h"

namespace gostop::table {

namespace {

// A microsecond of slack, so rounding in the clock values does not push a due tick to the next
// frame.
constexpr double kDue = 1e-6;
// The last part of a countdown turns the gauge red.
constexpr float kGaugeWarning = 0.3f;
// Multiplied with a full gauge of 5000 ms, the 0.3 limit turns the gauge red from 1500 ms
// downwards.
constexpr platform::Colour kGaugeWarningTint{1, 0.35f, 0.3f, 1};

// A dialog grows into place as it opens, so the eye catches it; its shade is larger than the screen
// by more than it shrinks, so the table stays covered all the while.
void pop_in(platform::Node* dialog) {
  dialog->tween_scale({0.9f, 0.9f, 1}, {1, 1, 1}, {.duration = 0.15, .easing = platform::Easing::ease_out});
}

// Clears the button's handlers before adding its own, so one click gives one answer.
void on_click(platform::Node& ui, const char* name, const char* action, std::function<void()> run) {
  auto* b = bind_node<platform::Button>(ui, name);
  b->clear_handlers();
  b->add_handler(action, std::move(run));
}

}  // namespace

void show_card_picture(platform::Sprite* sprite, match::Serial serial) {
  if (!sprite) return;
  // A serial without a picture (no card of the kind was found) shows the card's back, not a hole.
  const std::string picture = match::card_picture(serial);
  sprite->set_sprite_name(picture.empty() ? match::card_picture(match::kFaceDown) : picture);
}

POPUP::POPUP(TableContext& ctx, const GameMain& main, const Animation_Manager& ani, P_RESULT& result,
             platform::Node& ui)
    : ctx_(ctx), main_(main), ani_(ani), result_(result) {
  using platform::Label;
  using platform::Node;
  using platform::Sprite;
  // Nodes are looked up by name, so the strings here have to match the names in the UI tree.
  objDUW9P = bind_node(ui, "objDUW9P");
  objDUWGET = bind_node(ui, "objDUWGET");
  objDUWKEEPGOING = bind_node(ui, "objDUWKEEPGOING");
  objDUWSHAKE = bind_node(ui, "objDUWSHAKE");
  objDUWGO = bind_node(ui, "objDUWGO");
  objSHAKED = bind_node(ui, "objSHAKED");
  objMISSION = bind_node(ui, "objMISSION");
  objPWCGOSTOP = bind_node(ui, "objPWCGOSTOP");
  objPWCPEE = bind_node(ui, "objPWCPEE");
  objPWCGET = bind_node(ui, "objPWCGET");
  obj_4Card = bind_node(ui, "obj_4Card");
  sprobjDUW9P = bind_node<Sprite>(ui, "sprobjDUW9P");
  sprobjDUWGET = bind_node<Sprite>(ui, "sprobjDUWGET");
  sprobjDUWKEEPGOING = bind_node<Sprite>(ui, "sprobjDUWKEEPGOING");
  sprobjDUWSHAKE = bind_node<Sprite>(ui, "sprobjDUWSHAKE");
  sprobjDUWGO = bind_node<Sprite>(ui, "sprobjDUWGO");
  objDUWGET_Card1 = bind_node<platform::Button>(ui, "objDUWGET_Card1");
  objDUWGET_Card2 = bind_node<platform::Button>(ui, "objDUWGET_Card2");
  for (int i = 0; i < 4; ++i) {
    // Array slots count from 0 but node names from 1: slot 0 binds objDUWKEEPGOING_Card1.
    objDUWKEEPGOING_Card[i] = bind_node<Sprite>(ui, "objDUWKEEPGOING_Card" + std::to_string(i + 1));
  }
  for (int i = 0; i < 3; ++i) {
    objDUWSHAKE_Card[i] = bind_node<Sprite>(ui, "objDUWSHAKE_Card" + std::to_string(i + 1));
    objSHAKED_Card[i] = bind_node<Sprite>(ui, "objSHAKED_Card" + std::to_string(i + 1));
  }
  obj_4Card_ViewPopup = bind_node(ui, "obj_4Card_ViewPopup");
  obj_4Card_ViewBoard = bind_node(ui, "obj_4Card_ViewBoard");
  aa_Btn_4Card_ViewBoard = bind_node(ui, "aa_Btn_4Card_ViewBoard");
  objDUWGO_go = bind_node<Label>(ui, "objDUWGO_go");
  lb_GoStop_Money = bind_node<Label>(ui, "lb_GoStop_Money");
  spr_GoStop_State = bind_node<Sprite>(ui, "spr_GoStop_State");
  obj_GoStop_AllIn = bind_node(ui, "obj_GoStop_AllIn");
  obj_GoStop_OverFlow = bind_node(ui, "obj_GoStop_OverFlow");
  obj_GoStop_ViewPopup = bind_node(ui, "obj_GoStop_ViewPopup");
  obj_GoStop_ViewBoard = bind_node(ui, "obj_GoStop_ViewBoard");
  aa_Btn_ViewBoard = bind_node(ui, "aa_Btn_ViewBoard");
  objMISSION_name1 = bind_node<Label>(ui, "objMISSION_name1");
  objMISSION_name2 = bind_node<Label>(ui, "objMISSION_name2");
  lb_Mission = bind_node<Label>(ui, "lb_Mission");
  objMISSION_multi = bind_node<Sprite>(ui, "objMISSION_multi");

  // The handlers are installed once and read the card serials when clicked, so reopening the
  // dialog with other cards needs no rebinding. They capture this, so the object must live as long
  // as the buttons can fire.
  objDUWGET_Card1->add_handler("ONLEFTCARD", [this] { ONLEFTCARD(); });
  objDUWGET_Card2->add_handler("ONRIGHTCARD", [this] { ONRIGHTCARD(); });
  on_click(ui, "btn_9P_Yes", "ON9PEEYES", [this] { ON9PEEYES(); });
  on_click(ui, "btn_9P_No", "ON9PEENO", [this] { ON9PEENO(); });
  on_click(ui, "btn_4Card_Go", "ONKEEPGOINGFOURGO", [this] { ONKEEPGOINGFOURGO(); });
  on_click(ui, "btn_4Card_Stop", "ONKEEPGOINGSTOP", [this] { ONKEEPGOINGSTOP(); });
  on_click(ui, "Btn_4Card_ViewBoard", "On4CardViewBoard", [this] { On4CardViewBoard(); });
  on_click(ui, "btn_Shake_Yes", "ONSHAKEYES", [this] { ONSHAKEYES(); });
  on_click(ui, "btn_Shake_No", "ONSHAKENO", [this] { ONSHAKENO(); });
  on_click(ui, "btn_GO", "ONGO", [this] { ONGO(); });
  on_click(ui, "btn_STOP", "ONSTOP", [this] { ONSTOP(); });
  on_click(ui, "Btn_ViewBoard", "OnViewBoard", [this] { OnViewBoard(); });
}

std::int64_t POPUP::local_id() const { return ctx_.app.globals.nUniqueID; }

// Takes over the countdown of whichever dialog ran before. `time` is in milliseconds and becomes
// both the start value and the full-scale value of the gauge.
void POPUP::gauageStart(platform::Sprite* popupgauge, std::int32_t time) {
  MaxTimer = Timer = time;
  tmpSpr = popupgauge;
  bTimer = true;
  // A dialog opened again starts full, not where its last countdown stopped.
  gauage(popupgauge, time);
}

void POPUP::gauage(platform::Sprite* popupgauge, std::int32_t time) {
  // A zero or negative length would make the division below meaningless, so the gauge is left as
  // it was.
  if (!popupgauge || time <= 0) return;
  // The remaining time comes from the Timer member, and the parameter is only the full scale:
  // Timer 1600 of 5000 gives 0.32 and stays white, 1500 gives 0.3 and turns red.
  const float left = static_cast<float>(Timer) / static_cast<float>(time);
  popupgauge->set_fill_amount(left);
  popupgauge->set_colour(left <= kGaugeWarning ? kGaugeWarningTint : platform::Colour{1, 1, 1, 1});
}

void POPUP::DUWGETSET(match::Serial nLeftCard, match::Serial nRightCard) {
  show_card_picture(objDUWGET_Card1, nLeftCard);
  show_card_picture(objDUWGET_Card2, nRightCard);
  // Kept beside the pictures because ONLEFTCARD, ONRIGHTCARD and the automatic choice work from
  // these serials.
  objDUWGET_CardIndex1 = nLeftCard;
  objDUWGET_CardIndex2 = nRightCard;
}

// Plays nPutCard with the left card as the one to capture, in the last argument. The dialog closes
// even when no request handler is set. Like the other answers it leaves bTimer running; if no new
// dialog opens, the countdown expires and time_out finds nothing to answer.
void POPUP::ONLEFTCARD() {
  if (ctx_.requests.put_card) ctx_.requests.put_card(local_id(), nPutCard, -1, -1, objDUWGET_CardIndex1);
  objDUWGET->set_active(false);
}

void POPUP::ONRIGHTCARD() {
  if (ctx_.requests.put_card) ctx_.requests.put_card(local_id(), nPutCard, -1, -1, objDUWGET_CardIndex2);
  objDUWGET->set_active(false);
}

void POPUP::DUWKEEPGOINGSET(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3, match::Serial nCard4) {
  const match::Serial cards[4] = {nCard1, nCard2, nCard3, nCard4};
  for (int i = 0; i < 4; ++i) show_card_picture(objDUWKEEPGOING_Card[i], cards[i]);
  // The dialog may have been closed while the board was being viewed, so each opening returns to
  // the normal view.
  obj_4Card_ViewPopup->set_active(true);
  obj_4Card_ViewBoard->set_active(false);
  aa_Btn_4Card_ViewBoard->set_alpha(1);
}

// Sends 1 to go on; the stop answer below sends 0. Unlike the Go/Stop request, this one carries no
// player id.
void POPUP::ONKEEPGOINGFOURGO() {
  if (ctx_.requests.four_card_choice) ctx_.requests.four_card_choice(1);
  objDUWKEEPGOING->set_active(false);
}

void POPUP::ONKEEPGOINGSTOP() {
  if (ctx_.requests.four_card_choice) ctx_.requests.four_card_choice(0);
  objDUWKEEPGOING->set_active(false);
}

namespace {

// Uses the body's own active state as the switch, so no separate flag can drift from what is on
// screen. While the board is viewed the fade node drops to half alpha. The dialog itself stays
// active, so its countdown goes on and can still answer.
void toggle_board_view(platform::Node* body, platform::Node* board, platform::Node* fade) {
  if (body->active_self()) {
    body->set_active(false);
    board->set_active(true);
    fade->set_alpha(0.5f);
  } else {
    body->set_active(true);
    board->set_active(false);
    fade->set_alpha(1);
  }
}

}  // namespace

void POPUP::On4CardViewBoard() { toggle_board_view(obj_4Card_ViewPopup, obj_4Card_ViewBoard, aa_Btn_4Card_ViewBoard); }

void POPUP::OnViewBoard() { toggle_board_view(obj_GoStop_ViewPopup, obj_GoStop_ViewBoard, aa_Btn_ViewBoard); }

// Sets only the pictures. The serials that ONSHAKEYES sends are stored by open_shake, so calling
// this alone would leave the answer with the previous cards.
void POPUP::DUWSHAKESET(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3) {
  const match::Serial cards[3] = {nCard1, nCard2, nCard3};
  for (int i = 0; i < 3; ++i) show_card_picture(objDUWSHAKE_Card[i], cards[i]);
}

void POPUP::shakedSet(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3) {
  const match::Serial cards[3] = {nCard1, nCard2, nCard3};
  for (int i = 0; i < 3; ++i) show_card_picture(objSHAKED_Card[i], cards[i]);
}

void POPUP::ONSHAKEYES() {
  if (ctx_.requests.put_card_shake) ctx_.requests.put_card_shake(nPutCard, nShakeCard1, nShakeCard2, nShakeCard3);
  objDUWSHAKE->set_active(false);
}

// Declining still plays the card: it goes out as an ordinary put with -1 for both shake and
// capture arguments.
void POPUP::ONSHAKENO() {
  if (ctx_.requests.put_card) ctx_.requests.put_card(local_id(), nPutCard, -1, -1, -1);
  objDUWSHAKE->set_active(false);
}

// For example, go = 3 shows "3고!".
void POPUP::goSet(int go) { objDUWGO_go->set_text(std::to_string(go) + "고!"); }

void POPUP::ONGO() {
  ctx_.app.sound.stop(1);
  if (ctx_.requests.go_stop) ctx_.requests.go_stop(local_id(), 1);
  objDUWGO->set_active(false);
}

// Differs from ONGO only in the value sent: 0 for stop, 1 for go.
void POPUP::ONSTOP() {
  ctx_.app.sound.stop(1);
  if (ctx_.requests.go_stop) ctx_.requests.go_stop(local_id(), 0);
  objDUWGO->set_active(false);
}

void POPUP::ON9PEEYES() {
  if (ctx_.requests.ninth_card_move) ctx_.requests.ninth_card_move(local_id(), 1);
  objDUW9P->set_active(false);
}

void POPUP::ON9PEENO() {
  if (ctx_.requests.ninth_card_move) ctx_.requests.ninth_card_move(local_id(), 0);
  objDUW9P->set_active(false);
}

// The multiplier is part of the sprite name, so 4 selects img_x4 and a picture must exist for each
// value passed.
void POPUP::missionSet(int multi) { objMISSION_multi->set_sprite_name("img_x" + std::to_string(multi)); }

// Returns the table to a state with no dialog, notice or result showing. No answers are sent for
// dialogs closed here.
void POPUP::InitPOPUP() {
  for (platform::Node* n : {objDUW9P, objDUWGET, objDUWKEEPGOING, objDUWSHAKE, objDUWGO, objSHAKED, objMISSION,
                            objPWCGOSTOP, objPWCPEE, objPWCGET, obj_4Card}) {
    n->set_active(false);
  }
  // Stops the countdown. Delayed auto answers are not cancelled, but answer_later checks its
  // dialog again and does nothing while that is closed.
  bTimer = false;
  result_.OnOK();
}

void POPUP::SetCallback(std::function<void()> cal, float fDelay) {
  // The copy has to be taken before cal is moved into the routine on the next line. This member
  // holds just the latest callable, while each started routine owns its own.
  callback = cal;
  ctx_.routines.start(DelayFunc(std::move(cal), fDelay));
}

// The parameters are taken by value because the coroutine resumes after its caller has returned;
// references would dangle by then.
platform::Routine POPUP::DelayFunc(std::function<void()> cal, double fDelay) {
  co_await platform::wait_realtime(fDelay);
  if (cal) cal();
}

// The serials and pictures are set before the dialog is shown, so it never appears with the cards
// of the previous question.
void POPUP::open_capture_choice(match::Serial left, match::Serial right, std::int32_t ms) {
  DUWGETSET(left, right);
  objDUWGET->set_active(true);
  pop_in(objDUWGET);
  gauageStart(sprobjDUWGET, ms);
}

void POPUP::open_four_cards(match::Serial c1, match::Serial c2, match::Serial c3, match::Serial c4, std::int32_t ms) {
  DUWKEEPGOINGSET(c1, c2, c3, c4);
  objDUWKEEPGOING->set_active(true);
  pop_in(objDUWKEEPGOING);
  gauageStart(sprobjDUWKEEPGOING, ms);
}

void POPUP::open_shake(match::Serial c1, match::Serial c2, match::Serial c3, std::int32_t ms) {
  // Stored for ONSHAKEYES, which may run much later from a click or an auto answer.
  nShakeCard1 = c1;
  nShakeCard2 = c2;
  nShakeCard3 = c3;
  ctx_.app.sound.play(1, app::SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  DUWSHAKESET(c1, c2, c3);
  objDUWSHAKE->set_active(true);
  pop_in(objDUWSHAKE);
  // A negative ms means the turn timer's length, which ani_ holds in seconds: nTimer = 10 gives
  // 10000 ms. An explicit 0 is kept as 0.
  gauageStart(sprobjDUWSHAKE, ms >= 0 ? ms : ani_.nTimer * 1000);
  // This dialog schedules its own automatic answer; the other open_ calls leave that to their
  // caller. If answer_open_dialog schedules a second one, it finds the dialog closed and does
  // nothing.
  if (main_.bMyAutoMode) auto_answer_shake();
}

// Restores the popup view before showing the dialog, in case the last one closed while the board
// was being viewed.
void POPUP::open_go_stop(int go, std::int32_t ms) {
  goSet(go);
  obj_GoStop_ViewPopup->set_active(true);
  obj_GoStop_ViewBoard->set_active(false);
  aa_Btn_ViewBoard->set_alpha(1);
  objDUWGO->set_active(true);
  pop_in(objDUWGO);
  gauageStart(sprobjDUWGO, ms);
}

void POPUP::open_ninth_month(std::int32_t ms) {
  objDUW9P->set_active(true);
  pop_in(objDUW9P);
  gauageStart(sprobjDUW9P, ms);
}

void POPUP::set_go_stop_offer(const std::string& state_picture, bool all_in, bool overflow,
                              const std::string& money_text) {
  spr_GoStop_State->set_sprite_name(state_picture);
  // Overflow takes precedence: when both flags are set only the overflow note shows.
  obj_GoStop_AllIn->set_active(all_in && !overflow);
  obj_GoStop_OverFlow->set_active(overflow);
  lb_GoStop_Money->set_text(money_text);
}

void POPUP::answer_later(platform::Node* dialog, void (POPUP::*answer)()) {
  // The dialog is tested when the delay ends, not when the call is made. If the player has clicked
  // in the meantime, the dialog is hidden and no second request goes out.
  SetCallback([this, dialog, answer] { if (dialog->active_self()) (this->*answer)(); }, 0.5f);
}

void POPUP::auto_answer_capture_choice() {
  const match::Serial left = objDUWGET_CardIndex1;
  // Any result other than the left serial selects the right card. The choice is made now, but the
  // handler reads the stored serial when it runs.
  const bool take_left = match::auto_capture_choice(left, objDUWGET_CardIndex2) == left;
  answer_later(objDUWGET, take_left ? &POPUP::ONLEFTCARD : &POPUP::ONRIGHTCARD);
}

void POPUP::auto_answer_four_cards() { answer_later(objDUWKEEPGOING, &POPUP::ONKEEPGOINGSTOP); }
void POPUP::auto_answer_go_stop() { answer_later(objDUWGO, &POPUP::ONSTOP); }
void POPUP::auto_answer_ninth_month() { answer_later(objDUW9P, &POPUP::ON9PEEYES); }
void POPUP::auto_answer_shake() { answer_later(objDUWSHAKE, &POPUP::ONSHAKEYES); }

// The else chain schedules at most one answer, even if several dialogs are active.
void POPUP::answer_open_dialog() {
  if (objDUWGET->active_self()) {
    auto_answer_capture_choice();
  } else if (objDUWGO->active_self()) {
    auto_answer_go_stop();
  } else if (objDUW9P->active_self()) {
    auto_answer_ninth_month();
  } else if (objDUWKEEPGOING->active_self()) {
    auto_answer_four_cards();
  } else if (objDUWSHAKE->active_self()) {
    auto_answer_shake();
  }
}

void POPUP::show_wait_capture_choice(bool on) { objPWCGET->set_active(on); }
void POPUP::show_wait_go_stop(bool on) { objPWCGOSTOP->set_active(on); }
void POPUP::show_wait_ninth_month(bool on) { objPWCPEE->set_active(on); }
void POPUP::show_wait_four_cards(bool on) { obj_4Card->set_active(on); }
bool POPUP::waiting_go_stop() const { return objPWCGOSTOP->active_self(); }
bool POPUP::waiting_ninth_month() const { return objPWCPEE->active_self(); }

void POPUP::show_shaken(match::Serial c1, match::Serial c2, match::Serial c3) {
  shakedSet(c1, c2, c3);
  objSHAKED->set_active(true);
}

void POPUP::hide_shaken() { objSHAKED->set_active(false); }

void POPUP::show_mission_notice(int multiplier, bool text) {
  objMISSION->set_active(true);
  missionSet(multiplier);
  objMISSION_name1->set_active(text);
  lb_Mission->set_active(text);
}

void POPUP::hide_mission_notice() { objMISSION->set_active(false); }

// Gives the default answers on expiry. Two differ from auto mode: the capture takes the left card
// without weighing the pair, and a shake is declined rather than accepted. The tests are
// independent, so each dialog open at that moment is answered.
void POPUP::time_out() {
  if (objDUW9P->active_self()) ON9PEEYES();
  if (objDUWGET->active_self()) ONLEFTCARD();
  if (objDUWKEEPGOING->active_self()) ONKEEPGOINGSTOP();
  if (objDUWSHAKE->active_self()) ONSHAKENO();
  if (objDUWGO->active_self()) ONSTOP();
}

// Must be called regularly with a running clock in seconds, since the countdown advances nowhere
// else.
void POPUP::update(double now) {
  if (!bTimer || now + kDue < nextTime_Timer) return;
  nextTime_Timer = next_tick(nextTime_Timer, now, spawnRate_Timer);
  // Drawn before the subtraction, so the first tick shows a full gauge and the last one an empty
  // gauge.
  gauage(tmpSpr, MaxTimer);
  // 100 ms per tick matches the 0.1 s in spawnRate_Timer; changing one without the other would
  // make countdowns run at the wrong speed.
  Timer -= 100;
  // The test is below zero, not at zero: a 5000 ms countdown passes 0 on tick 50 and expires on
  // tick 51.
  if (Timer < 0) {
    // Cleared before the answers go out, so that a dialog opened in response to one can start its
    // own countdown without having it switched off here.
    bTimer = false;
    time_out();
  }
}

}  // namespace gostop::table
