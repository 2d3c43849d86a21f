// The match's part of the protocol handler: the reply handlers of room entry, seating and every
// match message, the flags and timed routines that outlive a game scene, and the current game
// scene's match controller (what the per-scene instance slot reached). One per client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/reply_start_notice.h"
#include "app/app_context.h"
#include "app/screen_services.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "table/flow/game_events.h"
#include "table/flow/game_manager.h"
#include "table/flow/match_requests.h"

namespace gostop::table::flow {

class MatchFlow {
 public:
  // A reply handler: the result code, the count and the reply's text payload.
  using Handler = std::function<void(std::int32_t nCommend2, std::int32_t nCount, const std::string& text)>;
  using ScreenLookup = std::function<app::ScreenServices*()>;

  static constexpr const char* kDbFailure = app::kDbFailure;
  static constexpr const char* kNotEnoughMoney = "입장 최소 게임머니가 부족합니다.";
  static constexpr const char* kServerBusy = "접속자가 많아 잠시후에 다시 시도해주세요.";
  static constexpr const char* kPlayLimited = "이용 제한으로 입장할 수 없습니다.\n제한 종료일: ";
  static constexpr const char* kSunTaken = "이미 상대방이 선택하였습니다.";
  static constexpr const char* kSunPicked = "이미 패를 선택하셨습니다.";
  // ResultMoney 3: the server holds the game's result but could not write it yet; a ResultMoney 0
  // follows once it is in the ledger, and the next game waits for it.
  static constexpr std::int32_t kResultPendingCode = 3;
  static constexpr const char* kResultPending = "게임 결과를 정산하는 중입니다. 잠시 후 반영됩니다.";

  MatchFlow(app::AppContext& app, platform::Runtime& runtime, MatchRequests& requests, ScreenLookup screen);
  ~MatchFlow();
  MatchFlow(const MatchFlow&) = delete;
  MatchFlow& operator=(const MatchFlow&) = delete;

  // Builds the "Game" scene's table and match controller (the scene factory calls this after the
  // scene's screen services); the controller starts when the scene is entered.
  GameManager& build_game_scene(platform::Scene& scene, app::ScreenServices& services);

  // Every reply handler by its command code.
  std::vector<std::pair<std::string, Handler>> handlers();

  void _rec_RoomEntryStay(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_RoomEntry(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_RoomEntryCancel(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_RoomEntrySuc(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_UserEntry(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_UserMoney(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_MySeat(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_RoomOut(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_DisconnectUser(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_SunCardSetting(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_SelectSunCard(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_SunCardResult(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_DivideCard(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_BoardCard4Card(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_UserCard4Card(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_4CardChoice(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_SetMission(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_SetTurn(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_PutCard(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_PutCardSelect(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_PutCardShake(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_9CardMove(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_GoStop(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_ResultCard(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_ResultMoney(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);
  void _rec_MoneySteal(std::int32_t nCommend2, std::int32_t nCount, const std::string& text);

  GameManager* g_Instance = nullptr;  // the current game scene's controller, or null
  ProtocolFlags flags;
  GameObservers observers;            // given to every game scene's controller
  // A room entry refused by a play limit the server holds: its result (20 loss, 21 time, 22 ban) and
  // the limit's last day. Without it the refusal shows as a plain message.
  std::function<void(int result, const std::string& date)> on_limit_refusal;
  platform::RoutineOwner& routines() { return routines_; }

 private:
  // The common start of a reply: the loading overlay hidden; 250 opens the database dialog.
  // True for result 0.
  bool begin(std::int32_t nCommend2);
  void dialog(const std::string& text, const std::string& action = "OnExit");
  std::string scene() const;
  void log_bad(const char* what, const std::string& text);

  app::AppContext& app_;
  platform::Runtime& runtime_;
  MatchRequests& requests_;
  ScreenLookup screen_;
  platform::RoutineOwner routines_;
};

}  // namespace gostop::table::flow
