// The play limits' step of a room entry: a ban, today's losses at the loss limit or today's play time
// at the time limit refuse the entry with the last day the limit holds.
#include "net/codec/replies/profile_replies.h"
#include "server/limits/limit_check.h"
#include "server/rooms/room_codes.h"
#include "server/rooms/room_service.h"

namespace gostop::server {

bool RoomService::refuse_limited_entry(Session& session, std::int64_t account) {
  std::optional<limits::Refusal> refusal;
  try {
    refusal = limits::room_entry_refusal(ctx_.storage, account, ctx_.now(), ctx_.config.day_offset_hours);
  } catch (const std::exception& e) {
    ctx_.log->error("session {}: the play limits of account {} could not be read: {}", session.serial(), account,
                    e.what());
    session.reply(net::Msg::RoomEntryStay, room_codes::kDatabase);
    return true;
  }
  if (!refusal) return false;
  ctx_.log->info("session {}: account {} may not enter a room: play limit {} holds until the end of {}",
                 session.serial(), account, static_cast<int>(refusal->result), refusal->date);
  session.reply(net::build_LimitDate_reply(net::Msg::RoomEntryStay, refusal->result, {refusal->date}));
  return true;
}

}  // namespace gostop::server
