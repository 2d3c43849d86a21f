// The root controller of the game scene: the widgets the match flow fills in, the delay lists that
// pair card moves with their timing, the move interpreter, delayed effect starts and the auto-mode
// card choice.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "match/deal/mission.h"
#include "match/play/hand_marks.h"
#include "match/score/effects.h"
#include "match/table/card_move.h"
#include "platform/runtime/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"
#include "table/cards/btn_card.h"

namespace gostop::table {

class Animation_Manager;
class CardManager;
class POPUP;
class TableContext;

// The scene controller. Widget pointers are bound from the scene's ui when it is built.
class GameMain {
 public:
  // Binds the widgets under `ui`; the card lists, the effects and the dialogs are the collaborators
  // its moves, timed behaviours and auto mode work with.
  GameMain(TableContext& ctx, CardManager& cards, Animation_Manager& ani, POPUP& popup, platform::Node& ui);

  // --- moves ---
  void moveCard(const match::stCARDMOVE& lMOVECARDS);
  // Move bookkeeping: the start delay joins its destination's delay list and the group's playing
  // time is set from the move.
  void DelayCardSet(const match::stCARDMOVE& move);
  // Registers and starts one move.
  void queue_move(const match::stCARDMOVE& move) {
    DelayCardSet(move);
    moveCard(move);
  }
  // Schedules the re-layouts a list of moves needs, each at the end of the last matching move.
  void DelaySort(const std::vector<match::stCARDMOVE>& moves, bool bDivide);

  static float changeSizeX(float sizeX) { return sizeX / 85.0f; }
  static float changeSizeY(float sizeY) { return sizeY / 130.0f; }

  // --- signs, digits, counters ---
  void firstUser();
  void turnUser();
  void setCardState(BtnCard& card, int isfirstput, int issafecard, int ismysafecard, int ismission, int isbomb,
                    int isshake);
  static void GetScore(int num, platform::Sprite* sznum1, platform::Sprite* sznum2, platform::Node* Score);
  static void GetGoBbukShake(int num, platform::Sprite* sznum, platform::Node* szlabel);
  // The number a counter digit shows ("img_num_GoCount_3" -> 3; 0 for anything else).
  static int read_counter(const platform::Sprite& sznum);
  void nagari(int multiple);
  static std::string stake_text(std::int64_t pan_money);
  void show_stake();

  // --- missions and selection cards ---
  platform::Sprite& missioncard_Load(int num, int type, match::Serial Serial);
  platform::Sprite& P_missioncard_Load(int num, int type);
  void missioncard_Sort();
  void P_missioncard_Sort();
  void clear_missions();
  platform::Button& suncard_Load(std::int32_t boardnum);

  // --- the card's speed line (one for the table) ---
  void place_speed_line(float x, float y);
  // Shows frame 1 or 2 of the line.
  void show_speed_line(int frame);
  void set_speed_line_frame(int frame);
  void hide_speed_line();
  // The table reset's part of the signs: the first-player signs with `bSun`, the turn signs, the
  // pick's banner and seals; the delay lists emptied.
  void clear_signs(bool bSun);
  // The mission strip, the scores and the Go, ppuk and shake counters cleared (the table reset, after
  // the effects and the dialogs).
  void clear_counters();
  // A player's score digits.
  void show_score(bool mine, int points);

  // --- the players' panels ---
  void show_local_player(const std::string& avatar, const std::string& id);
  // The opponent's panel with its avatar and the id as shown (masked).
  void show_opponent(const std::string& avatar, const std::string& shown_id);
  // The opponent left: its panel emptied and hidden.
  void clear_opponent_panel();
  void show_money(bool mine, const std::string& text);
  void show_grade(bool mine, const std::string& sprite, float width, float height);
  // The results of the room's games so far, signed.
  void show_result_money(std::int64_t mine, std::int64_t yours);
  // The result labels of a room just entered: nothing won or lost.
  void reset_result_money();
  // The leave-after-this-game mark of a player (and for the local player the exit button's face).
  void show_exit_booked(bool mine, bool booked);
  const std::string& opponent_avatar() const;
  void show_opponent_avatar(const std::string& avatar);
  // Whether the opponent's turn sign is shown.
  bool opponent_turn_shown() const;
  // Whether the local player's first-player sign is shown.
  bool local_first_shown() const;
  // The shake and Go counters of both players.
  void show_counters(int my_shakes, int your_shakes, int my_go, int your_go);
  void hide_nagari();
  // The marks of the local hand, one per card in hand order; the cards take touches again.
  void show_hand_marks(const std::vector<match::HandMarks>& marks);

  // --- the first-player pick ---
  // The pick's question over the twelve face-down pick cards; `on_pick` gets the slot touched.
  void lay_pick_cards(const std::function<void(std::int32_t)>& on_pick);
  // A pick card turned over: its month, and whose pick it was.
  void show_pick(std::int32_t slot, match::Serial card, bool mine);
  // The slots of the pick cards the opponent has not taken.
  std::vector<std::int32_t> free_pick_slots() const;
  // Touches the pick card of `slot` for the player.
  void click_pick(std::int32_t slot);
  // The first player's sign.
  void show_first_player(bool mine);
  // The pick answered: the question goes, the winner's seal shows.
  void announce_pick_winner(bool mine);

  // --- the mission ---
  // The strip of the mission's cards on the table and its notice's cards, with the multiplier.
  void show_mission_strip(const match::MissionStrip& strip);
  // The strip card `serial` was captured: covered, with an arrow down for the local player.
  void mark_mission_captured(match::Serial serial, bool mine);

  // --- timed behaviours ---
  void StartCount();
  void aniStarting(std::int64_t Unique, match::Collection_Animation Ani, float fDelay);
  void AutoMode(float fDelay);
  int GetRandomInt(int nEqual, int min, int max);
  int GetEqualIndex() const;
  // Starts the countdown at `from` (the first-player flow sets startCount and calls this).
  void start_countdown(int from);
  // The first-player layout the countdown ends with (the match controller's SetSunCard).
  std::function<void()> on_countdown_done;

  // --- state ---
  std::int32_t firstSign = 2;
  std::int32_t turnSign = 2;
  bool bMyAutoMode = false;
  std::int32_t nMySeat = 0;
  bool bEmoticonOn = false;
  std::deque<float> fMyhandDelay, fYourhandDelay, fMyBoardDelay, fYourBoardDelay, fCenterDelay, fWaitDelay;
  int startCount = 0;

  // --- widgets ---
  platform::Label *sMyID, *sYourID, *lb_MyMoney, *lb_YouMoney, *lb_MyResultMoney, *lb_YouResultMoney;
  platform::Sprite *sprMyAvatar, *sprYourAvatar, *spr_MyReslut, *spr_YouReslut, *spr_MyGrade, *spr_YouGrade;
  platform::Node *sprMyExitBook, *sprYourExitBook, *objYourInfo, *btn_Exit;
  platform::Node *sprMySignFirst, *sprYourSignFirst, *sprMyturn, *sprYourturn, *SunText, *MySun, *YourSun;
  platform::Node *sprMyScore, *sprYourScore;
  platform::Sprite *sprMyScore_NUM1, *sprMyScore_NUM2, *sprYourScore_NUM1, *sprYourScore_NUM2;
  platform::Node *sprMyGo, *sprMyBbuk, *sprMyShake, *sprYourGo, *sprYourBbuk, *sprYourShake;
  platform::Sprite *sprMyGoNum, *sprMyBbukNum, *sprMyShakeNum, *sprYourGoNum, *sprYourBbukNum, *sprYourShakeNum;
  platform::Node *MISSIONCARD, *MISSION, *Mission, *frame1, *frame2, *frame3, *frame4;
  platform::Sprite *muitiple, *blank;
  std::vector<platform::Sprite*> missioncard, P_missioncard;
  std::vector<match::Serial> missioncard_serial;  // cardSerial of each table strip card
  platform::Node* NAGARI;
  platform::Sprite* NAGARI_num;
  platform::Sprite* sprSpeedLine1;
  platform::Node* _objStart;
  platform::Label* _lStartTime;
  platform::Label* lb_BetMoney;

 private:
  platform::Routine aniStart(std::int64_t nUnique, match::Collection_Animation Ani, double fDelay);
  platform::Routine auto_mode_routine(double fDelay);
  platform::Routine countdown_step_after(double seconds);
  platform::Routine sort_after(double seconds, int what);
  void land_in_group(BtnCard& card, const match::stCARDMOVE& move);
  BtnCard* take_from_source(const match::stCARDMOVE& move);

  TableContext& ctx_;
  CardManager& cards_;
  Animation_Manager& ani_;
  POPUP& popup_;
};

}  // namespace gostop::table
