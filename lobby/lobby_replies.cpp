#include "lobby/lobby_replies.h"

#include "lobby/level/level_table.h"
#include "lobby/lobby_screen.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/wire.h"

namespace gostop::lobby {

using Start = net::cSocketProcess::ReplyStart;
using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

LobbyReplies::LobbyReplies(LobbyContext& ctx, ScreenLookup screen) : ctx_(ctx), screen_(std::move(screen)) {
  net::cSocketProcess& p = ctx_.protocol;
  using namespace std::placeholders;
  p.register_handler(net::Msg::TavroMoney, std::bind(&LobbyReplies::_rec_TavroMoney, this, _1, _2, _3));
  p.register_handler(net::Msg::WinLose, std::bind(&LobbyReplies::_rec_WinLose, this, _1, _2, _3));
  p.register_handler(net::Msg::Ranker, std::bind(&LobbyReplies::_rec_Ranker, this, _1, _2, _3));
  p.register_handler(net::Msg::RoomInfo, std::bind(&LobbyReplies::_rec_RoomInfo, this, _1, _2, _3));
  p.register_handler(net::Msg::NoticeLobbySet, std::bind(&LobbyReplies::_rec_NoticeLobbySet, this, _1, _2, _3));
  p.register_handler(net::Msg::NewMoney, std::bind(&LobbyReplies::_rec_NewMoney, this, _1, _2, _3));
}

void LobbyReplies::message(const char* text) {
  if (app::ScreenServices* screen = screen_()) screen->msg.EnablePOP(true, text, "OnExit");
}

void LobbyReplies::_rec_TavroMoney(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::other_code) {
    if (nCommend2 == 1) message(kNoTarget);
    return;
  }
  if (start != Start::success) return;
  const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
  const std::optional<std::int64_t> money = fields.size() >= 2 ? net::parse_int64(fields[0]) : std::nullopt;
  const std::optional<std::int32_t> dia = fields.size() >= 2 ? net::parse_int32(fields[1]) : std::nullopt;
  if (!money || !dia) {
    ctx_.app.log.line("Rec TavroMoney without readable money and dia");
    return;
  }
  ctx_.app.globals.nGameMoney = *money;
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->manager.show_money(*money, *dia);
  for (const auto& hook : ctx_.hooks.on_money) hook(*money, *dia);
  if (*money >= kRankerMoney) {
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
  const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
  if (fields.size() < 2 || !net::parse_int64(fields[0]) || !net::parse_int64(fields[1])) {
    ctx_.app.log.line("Rec WinLose without readable wins and losses");
    return;
  }
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->manager.show_record(fields[0], fields[1]);
  for (const auto& hook : ctx_.hooks.on_record) hook(fields[0], fields[1]);
}

void LobbyReplies::_rec_Ranker(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::other_code) {
    if (nCommend2 == 1) message(kNoTarget);
    return;
  }
  if (start != Start::success) return;
  const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
  if (fields.size() < 2) {
    ctx_.app.log.line("Rec Ranker without a user and a rank");
    return;
  }
  if (ctx_.g_Instance != nullptr) {
    ctx_.g_Instance->manager.show_rank(fields[1]);
    return;
  }
  const std::optional<std::int64_t> user = net::parse_int64(fields[0]);
  const std::optional<std::int64_t> grade = rank_grade_value(fields[1]);
  if (!user || !grade) return;
  for (const auto& hook : ctx_.hooks.on_rank_in_game) hook(*user, *grade);
}

void LobbyReplies::_rec_RoomInfo(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  // This answer leaves the loading overlay as it is.
  if (nCommend2 == net::cSocketProcess::kDbFailureCode) {
    message(net::cSocketProcess::kDbFailure);
    return;
  }
  if (nCommend2 != 0 || ctx_.g_Instance == nullptr) return;
  ctx_.g_Instance->manager.show_waiting(ctx_.protocol.read_fields(body));
}

void LobbyReplies::_rec_NoticeLobbySet(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  if (ctx_.protocol.begin_reply(nCommend2) != Start::success) return;
  const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
  if (ctx_.g_Instance == nullptr) return;
  ctx_.g_Instance->manager.notice_line.Show(fields.empty() ? std::string() : fields[0]);
}

void LobbyReplies::_rec_NewMoney(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  if (ctx_.protocol.begin_reply(nCommend2) != Start::success) return;
  const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
  const std::optional<std::int64_t> point = !fields.empty() ? net::parse_int64(fields[0]) : std::nullopt;
  const std::optional<std::int64_t> exchangeable = fields.size() >= 5 ? net::parse_int64(fields[4]) : std::nullopt;
  if (!point || !exchangeable) {
    ctx_.app.log.line("Rec NewMoney without readable points and exchangeable balance");
    return;
  }
  ctx_.app.globals.nPoint = *point;
  ctx_.lTestZeltMoney = *exchangeable;
  for (const auto& hook : ctx_.hooks.on_new_money) hook(*point, *exchangeable);
}

}  // namespace gostop::lobby
