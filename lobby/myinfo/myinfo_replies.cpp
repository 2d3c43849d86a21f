/*
 * Turns the server's replies about statistics and play limits into calls on the lobby's my-info
 * dialog. Construction registers the handlers with the shared protocol object; each handler lets
 * begin_reply judge the result code, parses the body and passes the outcome to the dialog through
 * g_Instance, which is tested for null before each use. The replies that carry limits share one
 * path, while the ban has its own because its success calls ban_set instead of show_limits.
 */
#include "lobby/myinfo/myinfo_replies.h"

#include "lobby/lobby_screen.h"
#include "net/codec/replies/profile_replies.h"

namespace gostop::lobby::myinfo {

using Start = net::cSocketProcess::ReplyStart;

MyInfoReplies::MyInfoReplies(LobbyContext& ctx, ScreenLookup screen) : ctx_(ctx), screen_(std::move(screen)) {
  net::cSocketProcess& p = ctx_.protocol;
  using namespace std::placeholders;
  // Each std::bind keeps the raw this pointer, so this object must stay at its address for as long
  // as the protocol can call the handlers.
  p.register_handler(net::Msg::MyInfoStats, std::bind(&MyInfoReplies::_rec_MyInfoStats, this, _1, _2, _3));
  p.register_handler(net::Msg::PlayLimits, std::bind(&MyInfoReplies::_rec_PlayLimits, this, _1, _2, _3));
  p.register_handler(net::Msg::SetDayLimit, std::bind(&MyInfoReplies::_rec_SetDayLimit, this, _1, _2, _3));
  p.register_handler(net::Msg::SetLimitTime, std::bind(&MyInfoReplies::_rec_SetLimitTime, this, _1, _2, _3));
  p.register_handler(net::Msg::SetLimitPlay, std::bind(&MyInfoReplies::_rec_SetLimitPlay, this, _1, _2, _3));
}

void MyInfoReplies::_rec_MyInfoStats(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  if (ctx_.protocol.begin_reply(nCommend2) != Start::success) return;
  const auto stats = net::parse_MyInfoStats_reply(ctx_.protocol.read_text(body));
  if (!stats) {
    ctx_.app.log.line("Rec MyInfoStats without readable statistics");
    return;
  }
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->myinfo.show_stats(*stats);
}

// `changed` is false for a plain query and true after a change request. Only a change can be
// refused towards the player; a query with another code ends silently, as does a database failure
// in both cases.
void MyInfoReplies::limits(std::int32_t nCommend2, net::ByteBuffer& body, bool changed, const char* what) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  if (start == Start::other_code) {
    if (changed && ctx_.g_Instance != nullptr) ctx_.g_Instance->myinfo.limit_refused();
    return;
  }
  const auto reply = net::parse_PlayLimits_reply(ctx_.protocol.read_text(body));
  if (!reply) {
    ctx_.app.log.line(std::string("Rec ") + what + " without readable limits");
    return;
  }
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->myinfo.show_limits(*reply, changed);
}

void MyInfoReplies::_rec_PlayLimits(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  limits(nCommend2, body, false, "PlayLimits");
}

void MyInfoReplies::_rec_SetDayLimit(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  limits(nCommend2, body, true, "SetDayLimit");
}

void MyInfoReplies::_rec_SetLimitTime(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  limits(nCommend2, body, true, "SetLimitTime");
}

void MyInfoReplies::_rec_SetLimitPlay(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  // The || reads the body only after a success code. The parsed date itself is not kept: it only
  // has to be readable, otherwise the ban counts as refused.
  if (start == Start::other_code || !net::parse_LimitDate_reply(ctx_.protocol.read_text(body))) {
    if (ctx_.g_Instance != nullptr) ctx_.g_Instance->myinfo.limit_refused();
    return;
  }
  if (ctx_.g_Instance != nullptr) ctx_.g_Instance->myinfo.ban_set();
}

}  // namespace gostop::lobby::myinfo
