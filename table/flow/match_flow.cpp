/*
 * Receives the server's replies for a match and passes them to the game scene's controller.
 * handlers() pairs command codes with member functions; a typical one calls begin to hide the
 * loading overlay and check the result, needs g_Instance, parses the text and forwards the fields,
 * while text that does not parse is logged and dropped. g_Instance is set when a game scene is
 * built and emptied when it is destroyed, so replies between scenes do not reach a dead
 * controller. Room entry replies also update the globals and switch between the lobby and game
 * scenes.
 */
#include "table/flow/match_flow.h"

#include "match/play/put_card_message.h"
#include "match/rooms/room_table.h"
#include "net/codec/command_table.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/replies/profile_replies.h"
#include "net/codec/replies/room_replies.h"
#include "table/flow/reply_fields.h"

namespace gostop::table::flow {

namespace {

// The scene object that empties the instance slot when the game scene goes (scene objects are
// destroyed newest first, so this goes before the controller it names).
struct InstanceSlotGuard {
  // The guard keeps a reference to the slot itself, not to the controller, so the flow that owns
  // the slot must outlive the scene.
  explicit InstanceSlotGuard(GameManager*& slot) : slot_(slot) {}
  ~InstanceSlotGuard() { slot_ = nullptr; }
  InstanceSlotGuard(const InstanceSlotGuard&) = delete;
  InstanceSlotGuard& operator=(const InstanceSlotGuard&) = delete;

 private:
  GameManager*& slot_;
};

}  // namespace

MatchFlow::MatchFlow(app::AppContext& app, platform::Runtime& runtime, MatchRequests& requests, ScreenLookup screen)
    : app_(app), runtime_(runtime), requests_(requests), screen_(std::move(screen)), routines_(runtime.scheduler()) {}

MatchFlow::~MatchFlow() = default;

// The scene owns the table, the controller and the guard; the flow only borrows the controller
// through g_Instance. Observers are handed over before Start, which waits until the scene is
// entered.
GameManager& MatchFlow::build_game_scene(platform::Scene& scene, app::ScreenServices& services) {
  GameTable& table = table::build_game_scene(app_, scene, services);
  GameManager& manager = scene.emplace<GameManager>(app_, table, requests_, flags, &services);
  manager.observers = observers;
  scene.emplace<InstanceSlotGuard>(g_Instance);
  g_Instance = &manager;
  scene.on_enter([&manager] { manager.Start(); });
  return manager;
}

// The returned handlers capture this, so they must not be called after the flow is destroyed.
std::vector<std::pair<std::string, MatchFlow::Handler>> MatchFlow::handlers() {
  using M = void (MatchFlow::*)(std::int32_t, std::int32_t, const std::string&);
  const std::pair<net::Msg, M> table[] = {
      {net::Msg::RoomEntryStay, &MatchFlow::_rec_RoomEntryStay},
      {net::Msg::RoomEntry, &MatchFlow::_rec_RoomEntry},
      {net::Msg::RoomEntryCancel, &MatchFlow::_rec_RoomEntryCancel},
      {net::Msg::RoomEntrySuc, &MatchFlow::_rec_RoomEntrySuc},
      {net::Msg::UserEntry, &MatchFlow::_rec_UserEntry},
      {net::Msg::UserMoney, &MatchFlow::_rec_UserMoney},
      {net::Msg::MySeat, &MatchFlow::_rec_MySeat},
      {net::Msg::RoomOut, &MatchFlow::_rec_RoomOut},
      {net::Msg::DisconnectUser, &MatchFlow::_rec_DisconnectUser},
      {net::Msg::SunCardSetting, &MatchFlow::_rec_SunCardSetting},
      {net::Msg::SelectSunCard, &MatchFlow::_rec_SelectSunCard},
      {net::Msg::SunCardResult, &MatchFlow::_rec_SunCardResult},
      {net::Msg::DivideCard, &MatchFlow::_rec_DivideCard},
      {net::Msg::BoardCard4Card, &MatchFlow::_rec_BoardCard4Card},
      {net::Msg::UserCard4Card, &MatchFlow::_rec_UserCard4Card},
      {net::Msg::FourCardChoice, &MatchFlow::_rec_4CardChoice},
      {net::Msg::SetMission, &MatchFlow::_rec_SetMission},
      {net::Msg::SetTurn, &MatchFlow::_rec_SetTurn},
      {net::Msg::PutCard, &MatchFlow::_rec_PutCard},
      {net::Msg::PutCardSelect, &MatchFlow::_rec_PutCardSelect},
      {net::Msg::PutCardShake, &MatchFlow::_rec_PutCardShake},
      {net::Msg::NineCardMove, &MatchFlow::_rec_9CardMove},
      {net::Msg::GoStop, &MatchFlow::_rec_GoStop},
      {net::Msg::ResultCard, &MatchFlow::_rec_ResultCard},
      {net::Msg::ResultMoney, &MatchFlow::_rec_ResultMoney},
      {net::Msg::MoneySteal, &MatchFlow::_rec_MoneySteal},
  };
  std::vector<std::pair<std::string, Handler>> out;
  for (const auto& [id, member] : table) {
    // A plain copy is made because C++17 does not let a lambda capture a structured binding by
    // name.
    M m = member;
    out.emplace_back(net::code_of(id), [this, m](std::int32_t c, std::int32_t n, const std::string& t) { (this->*m)(c, n, t); });
  }
  return out;
}

// Callers whose replies have result codes of their own ignore the return value and test nCommend2
// themselves; the others stop on false. Both an empty lookup function and a null screen are
// accepted, in which case the overlay step is skipped.
bool MatchFlow::begin(std::int32_t nCommend2) {
  app::ScreenServices* s = screen_ ? screen_() : nullptr;
  if (s) s->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::LOADING, false);
  if (nCommend2 == 250) dialog(kDbFailure);
  return nCommend2 == 0;
}

// The text is logged even when there is no screen to show it on.
void MatchFlow::dialog(const std::string& text, const std::string& action) {
  app::ScreenServices* s = screen_ ? screen_() : nullptr;
  if (s) s->msg.EnablePOP(true, text, action);
  app_.log.line("Dialog: " + text);
}

std::string MatchFlow::scene() const { return runtime_.scenes().current_name(); }

void MatchFlow::log_bad(const char* what, const std::string& text) {
  app_.log.line(std::string(what) + ": fields do not parse: " + text);
}

// Handles entry into a room to wait for an opponent. Results 1 and 2 and the limit range each have
// their own message, so the value of begin is not used; 250 has already opened its dialog there
// and leaves at the later test for nonzero.
void MatchFlow::_rec_RoomEntryStay(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  begin(nCommend2);
  if (nCommend2 == 1) return dialog(kNotEnoughMoney);
  if (nCommend2 == 2) return dialog(kServerBusy);
  if (nCommend2 >= net::kLimitLossReached && nCommend2 <= net::kLimitPlayBanned) {
    const auto limit = net::parse_LimitDate_reply(text);
    if (!limit) return log_bad("RoomEntryStay", text);
    // A set hook replaces the plain dialog, so the refusal is not shown twice.
    if (on_limit_refusal) return on_limit_refusal(nCommend2, limit->strDate);
    return dialog(kPlayLimited + limit->strDate);
  }
  if (nCommend2 != 0) return;
  const auto reply = net::parse_RoomEntryStay_reply(text);
  if (!reply) return log_bad("RoomEntryStay", text);
  // The room number is stored whatever the current scene, but only the lobby goes on to load the
  // game.
  app_.globals.strRoomNo = reply->strRoomNo;
  if (scene() != "Lobby") return;
  // Lobby routines are stopped before the scene changes, so none of them fires during the game.
  // bCheckYouEntry is false here because no opponent has come yet; _rec_RoomEntry sets it to true.
  routines_.stop_all();
  flags.bLobbyGo = false;
  app_.globals.bCheckYouEntry = false;
  app_.control.call_load_scene("Game");
}

// Handles entry with an opponent present. From the lobby it loads the game scene; a player already
// waiting in the game scene has the controller told directly. In other scenes only the globals
// change.
void MatchFlow::_rec_RoomEntry(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2)) return;
  const auto reply = net::parse_RoomEntry_reply(text);
  if (!reply) return log_bad("RoomEntry", text);
  app_.globals.strRoomNo = reply->strRoomNo;
  // A room type without a known stake leaves nPanMoney as it was.
  if (const auto stake = match::stake_for_room(reply->nRoomType)) app_.globals.nPanMoney = *stake;
  app_.globals.bCheckYouEntry = true;
  const std::string now = scene();
  if (now == "Lobby") {
    routines_.stop_all();
    flags.bLobbyGo = false;
    app_.control.call_load_scene("Game");
  } else if (now == "Game" && g_Instance) {
    g_Instance->EnteredWithOpponent();
  }
}

// begin is called just for 250 and for a cancel in the lobby, where begin(0) serves only to hide
// the overlay. In the game scene the cancel leads back to the lobby. In any other scene it cannot
// be acted on at once, so bLobbyGo records it.
void MatchFlow::_rec_RoomEntryCancel(std::int32_t nCommend2, std::int32_t, const std::string&) {
  if (nCommend2 == 250) {
    begin(nCommend2);
    return;
  }
  if (nCommend2 != 0) return;
  const std::string now = scene();
  if (now == "Lobby") {
    begin(0);
  } else if (now == "Game") {
    app_.control.call_load_scene("Lobby");
  } else {
    flags.bLobbyGo = true;
  }
}

void MatchFlow::_rec_RoomEntrySuc(std::int32_t nCommend2, std::int32_t, const std::string&) { begin(nCommend2); }

// Once the player is seated their money is requested; the answer arrives in _rec_UserMoney, which
// fills in both the amount and the grade.
void MatchFlow::_rec_UserEntry(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_UserEntry_reply(text);
  if (!reply) return log_bad("UserEntry", text);
  g_Instance->UserEnter(reply->Unique, 1001, reply->strID);
  requests_.req_UserMoney(reply->Unique);
}

void MatchFlow::_rec_UserMoney(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  // g_Instance is set while the scene is being built, before it is entered, so the scene name is
  // tested as well.
  if (!begin(nCommend2) || !g_Instance || scene() != "Game") return;
  const auto reply = net::parse_UserMoney_reply(text);
  if (!reply) return log_bad("UserMoney", text);
  g_Instance->NewMoney(reply->nSelectUnique, reply->nGameMoney);
  // The grade is derived from the same amount, so the two are updated together.
  g_Instance->SetGrade(reply->nSelectUnique, reply->nGameMoney);
}

void MatchFlow::_rec_MySeat(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_MySeat_reply(text);
  if (!reply) return log_bad("MySeat", text);
  g_Instance->SetMySeat(reply->nMySeat);
}

void MatchFlow::_rec_RoomOut(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_RoomOut_reply(text);
  if (!reply) return log_bad("RoomOut", text);
  g_Instance->UserOut(reply->Unique, reply->nKind);
}

// The raw text is compared with a lone separator before the split fields are passed on, so the
// controller can tell that form apart.
void MatchFlow::_rec_DisconnectUser(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  g_Instance->DisconnectUser(split_reply_fields(text), text == "|");
}

void MatchFlow::_rec_SunCardSetting(std::int32_t nCommend2, std::int32_t, const std::string&) {
  if (!begin(nCommend2) || !g_Instance) return;
  g_Instance->SetGameStartMent(3);
}

// Results 1 and 2 are refusals with their own dialogs. The first carries the action OnAutoSun in
// place of the default, so closing it leads somewhere other than the usual exit action.
void MatchFlow::_rec_SelectSunCard(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  begin(nCommend2);
  if (nCommend2 == 1) return dialog(kSunTaken, "OnAutoSun");
  if (nCommend2 == 2) return dialog(kSunPicked);
  if (nCommend2 != 0 || !g_Instance) return;
  const auto reply = net::parse_SelectSunCard_reply(text);
  if (!reply) return log_bad("SelectSunCard", text);
  // The card passed on is four times the month value: nMonth 3 gives 12.
  g_Instance->SetSunTurnCard(reply->Unique, reply->nSlot, 4 * reply->nMonth);
}

void MatchFlow::_rec_SunCardResult(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_player_reply(text);
  if (!reply) return log_bad("SunCardResult", text);
  // With pick cards on the table the result is played out on them. Without them there is nothing
  // to reveal, so the player is set directly.
  if (g_Instance->table().cards.has_pick_cards()) {
    g_Instance->ResultSunCard(reply->Unique);
  } else {
    g_Instance->SetSun(reply->Unique);
  }
}

void MatchFlow::_rec_DivideCard(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  g_Instance->SetDivideCard(text);
}

void MatchFlow::_rec_BoardCard4Card(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_player_reply(text);
  if (!reply) return log_bad("BoardCard4Card", text);
  g_Instance->FourCardWin(reply->Unique);
}

void MatchFlow::_rec_UserCard4Card(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_UserCard4Card_reply(text);
  if (!reply) return log_bad("UserCard4Card", text);
  g_Instance->UserCard4Card(reply->Unique, reply->nType);
}

// Ends in the same FourCardWin call as _rec_BoardCard4Card; only the message that leads there
// differs.
void MatchFlow::_rec_4CardChoice(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_player_reply(text);
  if (!reply) return log_bad("4CardChoice", text);
  g_Instance->FourCardWin(reply->Unique);
}

void MatchFlow::_rec_SetMission(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_SetMission_reply(text);
  if (!reply) return log_bad("SetMission", text);
  g_Instance->SetMission(reply->nMissionType);
}

void MatchFlow::_rec_SetTurn(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_player_reply(text);
  if (!reply) return log_bad("SetTurn", text);
  // bCheckPutTurn is false from the start of a turn until a readable PutCard sets it to true. It
  // is changed only after parsing succeeds, so a broken message leaves it alone.
  flags.bCheckPutTurn = false;
  g_Instance->SetTurn(reply->Unique);
}

void MatchFlow::_rec_PutCard(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  std::string error;
  const auto m = match::parse_put_card(text, &error);
  // The parser's reason is put into the log label. The temporary string lives until the call ends,
  // so passing its c_str() is valid.
  if (!m) return log_bad(("PutCard (" + error + ")").c_str(), text);
  flags.bCheckPutTurn = true;
  g_Instance->SetCardPut(*m);
}

void MatchFlow::_rec_PutCardSelect(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_player_reply(text);
  if (!reply) return log_bad("PutCardSelect", text);
  g_Instance->PutCardSelect(reply->Unique);
}

void MatchFlow::_rec_PutCardShake(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_PutCardShake_reply(text);
  if (!reply) return log_bad("PutCardShake", text);
  // All four serials are checked before the controller is called. A single one that is not a real
  // card drops the whole message, so no popup opens and no shake is counted.
  for (std::int32_t c : {reply->PutCard, reply->Card1, reply->Card2, reply->Card3}) {
    if (!match::is_real_card(c)) return log_bad("PutCardShake", text);
  }
  g_Instance->SetShake(reply->Unique, reply->PutCard, reply->Card1, reply->Card2, reply->Card3);
}

void MatchFlow::_rec_9CardMove(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_decision_reply(text);
  if (!reply) return log_bad("9CardMove", text);
  g_Instance->NinthMonthReply(reply->Unique, reply->bYes);
}

void MatchFlow::_rec_GoStop(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_decision_reply(text);
  if (!reply) return log_bad("GoStop", text);
  g_Instance->GoStopReply(reply->Unique, reply->bYes);
}

// The fields are passed on as split, without a parse check here, so the controller has to cope
// with their number and content.
void MatchFlow::_rec_ResultCard(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  g_Instance->SetYouCard(split_reply_fields(text));
}

void MatchFlow::_rec_ResultMoney(std::int32_t nCommend2, std::int32_t, const std::string&) {
  // This code is tested before the common check, which would only return false for it.
  // ResultMoneyDone is not called yet; the later result 0 takes the normal path and does so.
  if (nCommend2 == kResultPendingCode) {
    begin(nCommend2);
    return dialog(kResultPending);
  }
  if (!begin(nCommend2) || !g_Instance) return;
  g_Instance->ResultMoneyDone();
}

// Nothing is added up here: the player and the amount are forwarded as parsed.
void MatchFlow::_rec_MoneySteal(std::int32_t nCommend2, std::int32_t, const std::string& text) {
  if (!begin(nCommend2) || !g_Instance) return;
  const auto reply = net::parse_MoneySteal_reply(text);
  if (!reply) return log_bad("MoneySteal", text);
  g_Instance->MoneySteal(reply->Unique, reply->nMoney);
}

}  // namespace gostop::table::flow
