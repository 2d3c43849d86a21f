/*
 * Receives the lobby's server answers and passes them on to the shared globals, the lobby screen
 * and the hooks of other features. Most handlers follow one path: begin_reply judges the result
 * code, the body is parsed, an unreadable body is logged and dropped, and the values are then
 * handed out. The screen is reached through g_Instance, which is null outside the lobby, so it is
 * tested before use. A large enough money answer starts a second exchange, the ranker request,
 * whose answer may replace the level title.
 */
#include "lobby/lobby_replies.h"

#include "app/dialogs/reply_start_notice.h"
#include "lobby/level/level_table.h"
#include "lobby/lobby_screen.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/wire.h"

namespace gostop::lobby {

using Start = net::cSocketProcess::ReplyStart;
using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

// The handlers are bound to this object's address, so it must stay in place and outlive their use
// by the protocol.
LobbyReplies::LobbyReplies(LobbyContext& ctx, ScreenLookup screen) : ctx_(ctx), screen_(std::move(screen)) {
  net::cSocketProcess& p = ctx_.protocol;
  using namespace std::placeholders;
  p.register_handler(net::Msg::TavroMoney, std::bind(&LobbyReplies::_rec_TavroMoney, this, _1, _2, _3));
  p.register_handler(net::Msg::WinLose, std::bind(&LobbyReplies::_rec_WinLose, this, _1, _2, _3));
  p.register_handler(net::Msg::Ranker, std::bind(&LobbyReplies::_rec_Ranker, this, _1, _2, _3));
  p.register_handler(net::Msg::RoomInfo, std::bind(&LobbyReplies::_rec_RoomInfo, this, _1, _2, _3));
  p.register_handler(net::Msg::NoticeLobbySet, std::bind(&LobbyReplies::_rec_NoticeLobbySet, this, _1, _2, _3));
  p.register_handler(net::Msg::NewMoney, std::bind(&LobbyReplies::_rec_NewMoney, this, _1, _2, _3));
  p.register_handler(net::Msg::AlarmConsent, std::bind(&LobbyReplies::_rec_AlarmConsent, this, _1, _2, _3));
}

void LobbyReplies::message(const char* text) {
  // The services are looked up for each message because the current screen can change; without one
  // the text is dropped.
  if (app::ScreenServices* screen = screen_()) screen->msg.EnablePOP(true, text, "OnExit");
}

// Code 1 brings the "no target" text. Any other code that is not a success ends here without
// touching the stored money.
void LobbyReplies::_rec_TavroMoney(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::other_code) {
    if (nCommend2 == 1) message(kNoTarget);
    return;
  }
  if (start != Start::success) return;
  const std::optional<net::TavroMoneyReply> reply = net::parse_TavroMoney_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec TavroMoney without readable money and dia");
    return;
  }
  const std::int64_t money = reply->nGameMoney;
  const std::int32_t dia = reply->nDia;
  // Must come before show_money, which refreshes the room rows from this global and would
  // otherwise use the old amount.
  ctx_.app.globals.nGameMoney = money;
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->manager.show_money(money, dia);
  for (const auto& hook : ctx_.hooks.on_money) hook(money, dia);
  // The limit is inclusive: 1,000,000,000 asks for the rank and 999,999,999 does not. The request
  // follows show_money, so the rank title is written over the level title and not the reverse.
  if (money >= kRankerMoney) {
    if (app::ScreenServices* screen = screen_()) screen->loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
    ctx_.socket.SendMsg(net::req_Ranker(ctx_.app.globals.nUniqueID, ctx_.app.globals.nUniqueID));
  }
}

void LobbyReplies::_rec_WinLose(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::other_code) {
    if (nCommend2 == 1) message(kNoTarget);
    return;
  }
  if (start != Start::success) return;
  const std::optional<net::WinLoseReply> reply = net::parse_WinLose_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec WinLose without readable wins and losses");
    return;
  }
  const std::string wins = std::to_string(reply->nWin);
  const std::string losses = std::to_string(reply->nLose);
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->manager.show_record(wins, losses);
  // Runs in any scene, so listeners get the record even when there is no lobby to show it.
  for (const auto& hook : ctx_.hooks.on_record) hook(wins, losses);
}

void LobbyReplies::_rec_Ranker(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::other_code) {
    if (nCommend2 == 1) message(kNoTarget);
    return;
  }
  if (start != Start::success) return;
  const std::optional<net::RankerReply> reply = net::parse_Ranker_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec Ranker without a user and a rank");
    return;
  }
  const std::string rank = std::to_string(reply->nRank);
  // The same answer serves two places. In the lobby it changes the title and stops; elsewhere
  // ranks 1 to 3 become -3 to -1 and go to the hooks with the user they belong to, while other
  // ranks are dropped.
  if (ctx_.g_Instance != nullptr) {
    ctx_.g_Instance->manager.show_rank(rank);
    return;
  }
  const std::optional<std::int64_t> grade = rank_grade_value(rank);
  if (!grade) return;
  for (const auto& hook : ctx_.hooks.on_rank_in_game) hook(reply->Unique, *grade);
}

void LobbyReplies::_rec_RoomInfo(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  // This answer leaves the loading overlay as it is.
  if (nCommend2 == net::cSocketProcess::kDbFailureCode) {
    message(app::kDbFailure);
    return;
  }
  // The marks matter only to the visible rows, so without a lobby the body is not even parsed.
  if (nCommend2 != 0 || ctx_.g_Instance == nullptr) return;
  const std::optional<net::RoomInfoReply> reply = net::parse_RoomInfo_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec RoomInfo without readable waiting marks");
    return;
  }
  // show_waiting takes text fields, so the parsed flags are turned back into "1" and "0" in row
  // order.
  std::vector<std::string> marks;
  for (bool waiting : reply->waiting) marks.emplace_back(waiting ? "1" : "0");
  ctx_.g_Instance->manager.show_waiting(marks);
}

void LobbyReplies::_rec_NoticeLobbySet(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  // Failures get no "no target" message from this handler, unlike the money, record and ranker
  // answers.
  if (ctx_.protocol.begin_reply(nCommend2) != Start::success) return;
  const std::optional<net::NoticeLobbySetReply> reply = net::parse_NoticeLobbySet_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec NoticeLobbySet without a readable notice line");
    return;
  }
  if (ctx_.g_Instance == nullptr) return;
  ctx_.g_Instance->manager.notice_line.Show(reply->strTitle);
}

void LobbyReplies::_rec_NewMoney(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  if (ctx_.protocol.begin_reply(nCommend2) != Start::success) return;
  const std::optional<net::NewMoneyReply> reply = net::parse_NewMoney_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line("Rec NewMoney without readable points and exchangeable balance");
    return;
  }
  // Both balances are stored before the hooks run, so a listener that reads the shared values sees
  // the new ones.
  ctx_.app.globals.nPoint = reply->nPoint;
  ctx_.lTestZeltMoney = reply->nExchangeable;
  for (const auto& hook : ctx_.hooks.on_new_money) hook(reply->nPoint, reply->nExchangeable);
}

void LobbyReplies::_rec_AlarmConsent(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  // The + binds tighter than the ?:, so the code is appended only to the refusal text.
  ctx_.app.log.line(nCommend2 == 0 ? "Rec AlarmConsent stored" : "Rec AlarmConsent refused: " + std::to_string(nCommend2));
}

}  // namespace gostop::lobby
