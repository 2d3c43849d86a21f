// The match controller of one "Game" scene: seating and the players' panels, the first-player pick,
// the deal and the opening board, missions, turns and card plays, steals and shakes, the end-of-turn
// check with Go/Stop and nagari, results and money, the table reset, automatic play and the
// opponent played by this client after its connection was lost. It keeps the local side's model of
// the table (the rules core's MatchModel) and its turn state (a TurnSequencer): every message changes
// the model at once, and the GameTable shows the change afterwards at its own pace.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "match/play/card_play.h"
#include "match/play/put_card_message.h"
#include "match/result/result_money.h"
#include "match/steal/steal_step.h"
#include "match/score/turn_check.h"
#include "match/model/match_model.h"
#include "match/turn/turn_sequencer.h"
#include "platform/runtime/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"
#include "table/flow/game_events.h"
#include "table/flow/match_requests.h"
#include "table/scene/game_table.h"

namespace gostop::table::flow {

// Flags of the protocol handler that outlive a game scene.
struct ProtocolFlags {
  bool bLobbyGo = false;       // a cancel arrived while no lobby or game scene was loaded
  bool bCheckPutTurn = false;  // a card-play reply has arrived since the last turn start
};

class GameManager {
 public:
  static constexpr std::int32_t kTurnSeconds = 10;
  static constexpr const char* kClientPlayedAvatar = "Avatar0";
  static constexpr const char* kPracticeSoon = "오픈예정중입니다.";
  static constexpr const char* kPauseText1 = "연결이 끊긴 상대방을 기다리는 중입니다.\n\n[f31414]";
  static constexpr const char* kPauseText2 = " [-]초 뒤에 AI와 게임을 진행합니다.";

  // `services` may be null (tests without the app's dialogs).
  GameManager(app::AppContext& app, GameTable& table, MatchRequests& requests, ProtocolFlags& flags,
              app::ScreenServices* services);
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The scene's start: back to the lobby after a cancel, the entry confirmation with an opponent
  // present, else a reset table, the practice button and the room's players asked for.
  void Start();

  // --- seating ---
  void UserEnter(std::int64_t Unique, std::int32_t Avatar, const std::string& ID);
  void UserOut(std::int64_t Unique, std::int32_t Type);
  void NewMoney(std::int64_t Unique, std::int64_t Money);
  void SetGrade(std::int64_t Unique, std::int64_t money);
  void SetMySeat(std::int32_t seat);
  // The opponent's connection was lost: `fields` are the reply's fields.
  void DisconnectUser(const std::vector<std::string>& fields, bool only_separator);
  void EnteredWithOpponent();  // RoomEntry inside the game scene

  // --- first-player pick ---
  void SetGameStartMent(std::int32_t GameCount);
  void SetSunCard();
  void SetSunTurnCard(std::int64_t Unique, std::int32_t BoardSlot, match::Serial Card);
  void ResultSunCard(std::int64_t Unique);
  void SetSun(std::int64_t Unique);
  void ONSUNCARD(std::int32_t boardnum);
  // The "OnAutoSun" dialog action.
  void OnAutoSun();

  // --- deal, four of a month, mission ---
  void SetDivideCard(const std::string& ServerCard);
  void UserCard4Card(std::int64_t Unique, std::int32_t kind);
  void Set4CardPopup(std::int64_t Unique, match::Serial Card1, match::Serial Card2, match::Serial Card3,
                     match::Serial Card4);
  void FourCardWin(std::int64_t winner);
  void SetMission(std::int32_t nType);
  void ShowFourCardWait(bool on);
  // The reward text of a reward mission on its panel.
  void SetZeltMission(std::int32_t nType);

  // --- turns ---
  void SetTurn(std::int64_t Unique);
  void SetCardState();
  void SetCardPut(const match::PutCardMessage& m);
  void SetPChoice(std::int64_t Unique, match::Serial Card1, match::Serial Card2);
  void PutCardSelect(std::int64_t Unique);
  void SetShake(std::int64_t Unique, match::Serial PutCard, match::Serial Card1, match::Serial Card2,
                match::Serial Card3);
  void SetSteal(std::int64_t Unique, std::int64_t fDelayMs, std::string Cards, bool bZoker);
  // The touch on a local hand card during the local turn.
  void hand_card_touched(BtnCard& card);

  // --- decisions and results ---
  void CheckGoStop(std::int64_t Unique, float fDelay);
  void GoStopReply(std::int64_t Unique, bool go);
  void NinthMonthReply(std::int64_t Unique, bool move);
  void SetGo(std::int64_t Unique);
  void Set9PMove(std::int64_t Unique);
  void SetWin(std::int32_t nScore);
  void SetLose(std::int32_t nScore);
  void SetResultMoney(std::int64_t MyResult, std::int64_t YouResult);
  void SetYouCard(const std::vector<std::string>& fields);
  void MoneySteal(std::int64_t receiver, std::int64_t amount);
  void ResultMoneyDone();
  void GameClear(bool bSun);

  // --- automatic play ---
  void OnAutoMode();
  void turn_timed_out();
  void AutoUser(float fDelay);
  void SetPasue();
  bool opponent_client_played() const;
  // The answer auto mode gives to the decision dialog that is open, 0.5 s from now.
  void answer_open_dialog();

  // --- state ---
  bool is_local(std::int64_t unique) const { return unique == app_.globals.nUniqueID; }
  match::MatchModel& model() { return model_; }
  // This seat's turn state: Go counts and targets (seat 0 is the local player), the ninth-month
  // question, the nagari multiplier.
  const match::TurnSequencer& turn() const { return turn_; }
  GameTable& table() { return table_; }
  GameObservers observers;

  std::int64_t nYou_Unique = -1;
  std::int64_t nMyMoney = 0;
  std::int64_t nYourMoney = 0;
  std::int64_t nMyResultMoney = 0;
  std::int64_t nYourResultMoney = 0;
  std::vector<match::Serial> lYourHandCard;
  std::string strDivideZoker;
  bool isZeltMission = false;
  bool bCheckZeltMisson = false;
  std::int32_t nAbsence = 0;
  bool bAbsence = false;
  std::int32_t nPause = 15;
  double fPauseTime = 0;
  std::string strMyLoginID;
  std::string strYourLoginID;
  std::int32_t nTurn = 0;         // turns started in this game
  std::int64_t game_result = 0;   // the local player's result money in this game
  std::map<std::string, int> game_events;  // what happened in this game, by name

  // Widgets this controller adds to the game ui.
  platform::Button* btn_Practice = nullptr;
  platform::Node* obj_Practice = nullptr;
  platform::Node* obj_Block = nullptr;
  platform::Button* btn_Auto = nullptr;
  platform::Sprite* spr_Auto = nullptr;
  platform::Node* obj_MSG = nullptr;
  platform::Node* obj_Mission_Zelt = nullptr;  // the reward-mission panel and its text
  platform::Label* lb_Misson = nullptr;

 private:
  friend class GameManagerTestAccess;
  void build_widgets();
  void show_practice(bool on);
  void open_dialog(const std::string& text, const std::string& action);
  app::SOUNDIDX random_voice(app::SOUNDIDX a, app::SOUNDIDX b, app::SOUNDIDX c);
  int seat_of(std::int64_t unique) const { return is_local(unique) ? 0 : 1; }
  match::Side side_of(std::int64_t unique) const { return is_local(unique) ? match::Side::local : match::Side::opponent; }
  std::int64_t unique_of(match::Side s) const { return s == match::Side::local ? app_.globals.nUniqueID : nYou_Unique; }
  void animate_journal(bool divide);
  // Shows the opening board tidy now if the deal's is still to come (a message of the game arrived
  // before the deal had settled); the model carried it out with the deal.
  void finish_deal();
  void show_play_events(std::int64_t Unique, const match::CardPlay& play);
  // A played bonus card: its mission mark, then the junk it takes (`steal`: 0 or 1) or the recount.
  void after_bonus_played(std::int64_t Unique, const match::CardPlay& play, int steal);
  void after_choice_needed(std::int64_t Unique, const match::CardPlay& play);
  void refresh_board_mission_marks();
  void show_board_mission_marks(const std::vector<match::Serial>& marked);
  // The mission mark of a captured card: on the model now (note_mission, which says what the strip
  // newly shows) and on the table fDelay seconds later (show_mission).
  void mission_check(std::int64_t Unique, float fDelay, match::Serial serial);
  match::MissionEffect note_mission(std::int64_t Unique, match::Serial serial);
  void show_mission(std::int64_t Unique, float fDelay, match::Serial serial, match::MissionEffect effect);
  // A capture's mission mark as the capture step shows it: the one noted with the capture on the model.
  void show_noted_mission(std::int64_t Unique, float fDelay, match::Serial serial);
  // A junk steal carried out on the model, to be shown: the step and the mission marks of the cards taken.
  struct NotedSteal {
    match::StealStep step;
    std::vector<match::MissionEffect> missions;
  };
  NotedSteal steal_on_model(std::int64_t Unique, const std::string& Cards, bool bZoker);
  void show_steal(std::int64_t Unique, std::int64_t fDelayMs, NotedSteal noted, bool bZoker);
  // The capture step after a play on the model now: the capture with its mission marks and
  // combination flag, then the junk steal it earned.
  void capture_on_model(std::int64_t Unique, const match::CardPlay& play);
  void apply_mission_effect(std::int64_t Unique, int effect);
  void update_counters();
  match::CheckTerms check_terms() const;
  void run_check(std::int64_t Unique);
  void show_final_score(const match::TurnOutcome& outcome);
  void finish_game(std::int64_t winner, std::int64_t score);
  // What a win and a loss do alike: open_result closes the waiting notices, ends the nagari multiplier
  // and books the game's money; close_result asks for the opponent's cards, counts the result and ends
  // the game for `winner`.
  void open_result(const match::GameMoney& money, std::int32_t nScore);
  void close_result(const match::GameMoney& money, std::int64_t winner, std::int32_t nScore);
  void leave_when_forced();
  void set_panel_result_labels();
  void count_event(const std::string& name) { ++game_events[name]; }
  void pause_step();

  platform::Routine delayed(double seconds, std::function<void()> f);
  platform::Routine delayed_game(double seconds, std::function<void()> f);
  void after(double seconds, std::function<void()> f);       // real time
  void after_game(double seconds, std::function<void()> f);  // game time

  app::AppContext& app_;
  GameTable& table_;
  MatchRequests& requests_;
  ProtocolFlags& flags_;
  app::ScreenServices* services_;
  match::MatchModel model_{match::Knowledge::seat_view, 0};
  match::TurnSequencer turn_;
  bool game_over_ = false;
  bool turn_traced_ = false;
  match::Serial remembered_put_ = match::kNoCard;
  std::optional<std::vector<match::stCARDMOVE>> pending_tidy_;  // the opening tidy's moves, still to be shown
  std::vector<std::pair<match::Serial, match::MissionEffect>> noted_missions_;  // the capture's marks to show
  std::optional<NotedSteal> noted_steal_;  // the capture's junk steal to show
  std::mt19937 rng_{std::random_device{}()};
  platform::UpdateHooks::Registration pause_hook_;
};

}  // namespace gostop::table::flow
