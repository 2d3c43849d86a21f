/*
 * Shows an account its attendance calendar and records its check-in for the day. Both handlers
 * take the account id from the session, then do the storage work in a Database job that holds the
 * session's shared pointer and replies from inside the job. They derive the day keys the same way,
 * from one clock reading and the configured offset, so calendar and check-in agree on what day it
 * is. The reward list built at construction serves both: one sends it, the other pays from it.
 */
#include "server/services/attendance_service.h"

#include "net/codec/replies/attendance_replies.h"

namespace gostop::server {

using net::Msg;

// The parentheses matter: they make kAttendanceDays entries that all hold the configured reward,
// where braces would mean a list of two values.
AttendanceService::AttendanceService(ServiceContext& ctx)
    : ctx_(ctx), rewards_(net::kAttendanceDays, ctx.config.attendance_reward) {}

void AttendanceService::add_handlers(HandlerTable& table) {
  table.add({Msg::AttendanceInfo, "AttendanceInfo", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_info(s, m); }});
  table.add({Msg::AttendanceCheck, "AttendanceCheck", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_check(s, m); }});
}

void AttendanceService::on_info(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::AttendanceInfo, [this, session, id] {
    const std::int64_t now = ctx_.now();
    const std::string today = day_key(now, ctx_.config.day_offset_hours);
    // Both keys come from the same clock reading, so they stay one day apart even if midnight
    // passes while the job runs.
    const std::string yesterday = day_key(now - 86400, ctx_.config.day_offset_hours);
    const AttendanceState state = ctx_.storage.attendance(id);
    net::AttendanceInfoReply reply;
    reply.bToday = state.last_day == today;
    reply.nMarked = state.marked;
    // A streak whose last day is neither today nor yesterday is broken.
    reply.nStreak = state.last_day == today || state.last_day == yesterday ? state.streak : 0;
    reply.rewards = rewards_;
    session->reply(net::build_AttendanceInfo_reply(reply));
  });
}

void AttendanceService::on_check(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::AttendanceCheck, [this, session, id] {
    const std::int64_t now = ctx_.now();
    const std::string today = day_key(now, ctx_.config.day_offset_hours);
    const std::string yesterday = day_key(now - 86400, ctx_.config.day_offset_hours);
    // Whether the day is already taken is decided inside this one storage call; there is no
    // separate check before it.
    const CheckInResult result = ctx_.storage.check_in(id, today, yesterday, rewards_, now);
    switch (result.outcome) {
      case CheckInOutcome::CheckedIn:
        ctx_.log->info("account {}: attendance day {} on {}, {} paid", id, result.day, today, result.reward);
        session->reply(net::build_AttendanceCheck_reply({result.day, result.reward, result.streak, result.game_money}));
        return;
      case CheckInOutcome::AlreadyChecked:
        session->reply(Msg::AttendanceCheck, net::kAttendanceAlreadyChecked);
        return;
      // Neither case pays. The client gets 250 for both, and only the log tells them apart.
      case CheckInOutcome::NoAccount:
      case CheckInOutcome::Overflow:
        ctx_.log->warn("account {}: attendance check-in not paid ({})", id,
                       result.outcome == CheckInOutcome::NoAccount ? "no wallet" : "balance out of range");
        session->reply(Msg::AttendanceCheck, 250);
        return;
    }
  });
}

}  // namespace gostop::server
