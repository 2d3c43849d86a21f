// The in-game decision dialogs with their countdown gauges and time-out answers, the notices, the
// shake and mission announcements, and one delayed-call slot for auto mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "match/cards.h"
#include "platform/runtime/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::table {

class Animation_Manager;
class GameMain;
class P_RESULT;
class TableContext;

// The dialog controller of the game scene.
class POPUP {
 public:
  // The dialogs read auto mode and the length of the turn timer; the table reset closes the result too.
  POPUP(TableContext& ctx, const GameMain& main, const Animation_Manager& ani, P_RESULT& result, platform::Node& ui);

  void gauageStart(platform::Sprite* popupgauge, std::int32_t time);
  void gauage(platform::Sprite* popupgauge, std::int32_t time);
  void DUWGETSET(match::Serial nLeftCard, match::Serial nRightCard);
  void ONLEFTCARD();
  void ONRIGHTCARD();
  void DUWKEEPGOINGSET(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3, match::Serial nCard4);
  void ONKEEPGOINGFOURGO();
  void ONKEEPGOINGSTOP();
  void On4CardViewBoard();
  void OnViewBoard();
  void DUWSHAKESET(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3);
  void shakedSet(match::Serial nCard1, match::Serial nCard2, match::Serial nCard3);
  void ONSHAKEYES();
  void ONSHAKENO();
  void goSet(int go);
  void ONGO();
  void ONSTOP();
  void ON9PEEYES();
  void ON9PEENO();
  void missionSet(int multi);
  void InitPOPUP();
  // Calls `cal` after fDelay seconds of real time; every pending call runs its own callable.
  void SetCallback(std::function<void()> cal, float fDelay);

  // Opens a dialog: shows it and starts its gauge (the flows of the match controller).
  void open_capture_choice(match::Serial left, match::Serial right, std::int32_t ms = 5000);
  void open_four_cards(match::Serial c1, match::Serial c2, match::Serial c3, match::Serial c4, std::int32_t ms = 5000);
  // The shake question; its gauge lasts the turn timer's length unless `ms` is given.
  void open_shake(match::Serial c1, match::Serial c2, match::Serial c3, std::int32_t ms = -1);
  void open_go_stop(int go, std::int32_t ms = 10000);
  void open_ninth_month(std::int32_t ms = 5000);
  // The Go/Stop dialog's offer: the state picture, the all-in and overflow notes, the stop's gain.
  void set_go_stop_offer(const std::string& state_picture, bool all_in, bool overflow, const std::string& money_text);

  // The answers auto mode gives, 0.5 s from now, to a dialog still open then.
  void auto_answer_capture_choice();  // the card the automatic choice takes
  void auto_answer_four_cards();      // stop
  void auto_answer_go_stop();         // stop
  void auto_answer_ninth_month();     // move the card
  void auto_answer_shake();           // shake
  // The auto-mode answer to whichever decision dialog is open (the first in the order above, the
  // capture choice first).
  void answer_open_dialog();

  // The notices that wait for the opponent's decision or announce a shake or the mission.
  void show_wait_capture_choice(bool on);
  void show_wait_go_stop(bool on);
  void show_wait_ninth_month(bool on);
  void show_wait_four_cards(bool on);
  bool waiting_go_stop() const;
  bool waiting_ninth_month() const;
  void show_shaken(match::Serial c1, match::Serial c2, match::Serial c3);
  void hide_shaken();
  // The mission notice with its multiplier; `text` shows the mission's name lines.
  void show_mission_notice(int multiplier, bool text);
  void hide_mission_notice();

  void update(double now);

  platform::Node *objDUW9P, *objDUWGET, *objDUWKEEPGOING, *objDUWSHAKE, *objDUWGO, *objSHAKED, *objMISSION,
      *objPWCGOSTOP, *objPWCPEE, *objPWCGET, *obj_4Card;
  platform::Sprite *sprobjDUW9P, *sprobjDUWGET, *sprobjDUWKEEPGOING, *sprobjDUWSHAKE, *sprobjDUWGO;
  platform::Button *objDUWGET_Card1, *objDUWGET_Card2;
  std::int32_t objDUWGET_CardIndex1 = match::kNoCard, objDUWGET_CardIndex2 = match::kNoCard;
  platform::Sprite* objDUWKEEPGOING_Card[4];
  platform::Node *obj_4Card_ViewPopup, *obj_4Card_ViewBoard, *aa_Btn_4Card_ViewBoard;
  platform::Sprite* objDUWSHAKE_Card[3];
  platform::Sprite* objSHAKED_Card[3];
  platform::Label *objDUWGO_go, *lb_GoStop_Money;
  platform::Sprite* spr_GoStop_State;
  platform::Node *obj_GoStop_AllIn, *obj_GoStop_OverFlow, *obj_GoStop_ViewPopup, *obj_GoStop_ViewBoard,
      *aa_Btn_ViewBoard;
  platform::Label *objMISSION_name1, *objMISSION_name2, *lb_Mission;
  platform::Sprite* objMISSION_multi;

  std::int32_t Timer = 0;
  std::int32_t MaxTimer = 0;
  bool bTimer = false;
  platform::Sprite* tmpSpr = nullptr;
  double nextTime_Timer = 0;
  float spawnRate_Timer = 0.1f;
  std::int32_t nPutCard = match::kNoCard;
  std::int32_t nShakeCard1 = match::kNoCard, nShakeCard2 = match::kNoCard, nShakeCard3 = match::kNoCard;
  std::function<void()> callback;

 private:
  platform::Routine DelayFunc(std::function<void()> cal, double fDelay);
  void time_out();
  // Calls `answer` 0.5 s from now when `dialog` is still open then.
  void answer_later(platform::Node* dialog, void (POPUP::*answer)());
  std::int64_t local_id() const;

  TableContext& ctx_;
  const GameMain& main_;
  const Animation_Manager& ani_;
  P_RESULT& result_;
};

// Shows a card picture by serial on a dialog's card sprite; the card's back for a serial that names
// no card.
void show_card_picture(platform::Sprite* sprite, match::Serial serial);

}  // namespace gostop::table
