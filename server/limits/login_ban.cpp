/*
 * Looks up the account's ban at login; true means the refusal has already been sent as the login's
 * reply, so the caller must stop there, while false means nothing was sent.
 */
#include "server/limits/login_ban.h"

#include "net/codec/replies/profile_replies.h"
#include "server/limits/limit_check.h"

namespace gostop::server::limits {

bool refuse_banned_login(ServiceContext& ctx, Session& session, std::int64_t account_id) {
  const auto end = login_ban(ctx.storage, account_id, ctx.now(), ctx.config.day_offset_hours);
  if (!end) return false;
  ctx.log->info("session {}: login of account {} refused: it banned itself from play until the end of {}",
                session.serial(), account_id, *end);
  session.reply(net::build_LimitDate_reply(net::Msg::Login, net::kLimitPlayBanned, {*end}));
  return true;
}

}  // namespace gostop::server::limits
