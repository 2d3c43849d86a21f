/*
 * Answers the requests of the my-info dialog. A change handler checks the choice first and refuses
 * a bad one with kLimitBadChoice; then a job on the database pool reads the account's record, has
 * the limits functions work out the new one, saves it and replies from it. The two reading
 * handlers go straight to their job and save nothing. Each job takes the time when it runs, so a
 * request that waits past midnight counts in the new day.
 */
#include "server/limits/limit_service.h"

#include <limits>

#include "net/codec/replies/profile_replies.h"
#include "net/codec/requests/profile_requests.h"
#include "server/limits/play_limits.h"

namespace gostop::server {

using net::Msg;

namespace {

net::PlayStats stats_of(const GameStats& s) { return {s.games, s.high_score, s.money_won, s.high_win}; }

}  // namespace

void LimitService::add_handlers(HandlerTable& table) {
  // Turns a member function into a table handler. The lambda keeps a bare this, so the service
  // must outlive the table's use of it.
  auto bind = [this](auto member) {
    return [this, member](const std::shared_ptr<Session>& s, const ClientMessage& m) { (this->*member)(s, m); };
  };
  table.add({Msg::MyInfoStats, "MyInfoStats", true, std::uint8_t{1}, bind(&LimitService::on_stats)});
  table.add({Msg::PlayLimits, "PlayLimits", true, std::uint8_t{1}, bind(&LimitService::on_limits)});
  table.add({Msg::SetDayLimit, "SetDayLimit", true, std::uint8_t{1}, bind(&LimitService::on_day_limit)});
  table.add({Msg::SetLimitTime, "SetLimitTime", true, std::uint8_t{1}, bind(&LimitService::on_time_limit)});
  table.add({Msg::SetLimitPlay, "SetLimitPlay", true, std::uint8_t{1}, bind(&LimitService::on_play_ban)});
}

void LimitService::on_stats(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  // The job holds its own shared pointer to the session, which keeps it alive until the reply.
  run_job(ctx_, session, Session::Pool::Database, Msg::MyInfoStats, [this, session, id] {
    const std::int64_t now = ctx_.now();
    const std::int64_t from = limits::day_start(now, ctx_.config.day_offset_hours);
    net::MyInfoStatsReply reply;
    reply.today = stats_of(ctx_.storage.game_stats(id, from, from + 24 * 3600));
    // The widest range the type can hold takes in games of any date, so the same query gives the
    // total.
    reply.total = stats_of(ctx_.storage.game_stats(id, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max()));
    // No membership is sold yet: every account has none.
    session->reply(net::build_MyInfoStats_reply(reply));
  });
}

void LimitService::on_limits(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::PlayLimits, [this, session, id] {
    // A waiting change whose day has come is shown as in force but not written back here; the
    // stored record catches up at the next change.
    const auto reply = limits::limits_reply(ctx_.storage.play_limits(id), ctx_.now(), ctx_.config.day_offset_hours);
    session->reply(net::build_PlayLimits_reply(Msg::PlayLimits, reply));
  });
}

void LimitService::on_day_limit(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_SetDayLimit(message.text);
  // Choice 0 passes, as it asks for no limit. Without the range check loss_amount would turn a
  // choice of 6 into 0 too, and a bad request would count as lifting the limit.
  if (!fields || fields->nChoice < 0 || fields->nChoice > 5) {
    ctx_.log->info("session {}: SetDayLimit with an unreadable or unknown choice refused", session->serial());
    session->reply(Msg::SetDayLimit, net::kLimitBadChoice);
    return;
  }
  const std::int64_t id = session->account_id();
  const std::int64_t amount = limits::loss_amount(fields->nChoice);
  run_job(ctx_, session, Session::Pool::Database, Msg::SetDayLimit, [this, session, id, amount] {
    const std::int64_t now = ctx_.now();
    const int offset = ctx_.config.day_offset_hours;
    const PlayLimitRecord record = limits::with_loss_limit(ctx_.storage.play_limits(id), amount, now, offset);
    ctx_.storage.save_play_limits(id, record);
    // Raising a limit of 100,000 to 300,000 logs 100,000 in force and 300,000 from the next day.
    // Lowering 300,000 to 100,000 logs 100,000 twice, since no change waits then.
    ctx_.log->info("session {}: account {} sets its daily loss limit to {} (in force {}, from the next day {})",
                   session->serial(), id, amount, record.loss_limit,
                   record.loss_next_from != 0 ? record.loss_next : record.loss_limit);
    session->reply(net::build_PlayLimits_reply(Msg::SetDayLimit, limits::limits_reply(record, now, offset)));
  });
}

void LimitService::on_time_limit(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_SetLimitTime(message.text);
  // This group ends at 4, so 5, which the loss limit takes, is refused here. Choice 2 becomes 12 *
  // 3600 = 43,200 seconds.
  if (!fields || fields->nChoice < 0 || fields->nChoice > 4) {
    ctx_.log->info("session {}: SetLimitTime with an unreadable or unknown choice refused", session->serial());
    session->reply(Msg::SetLimitTime, net::kLimitBadChoice);
    return;
  }
  const std::int64_t id = session->account_id();
  const std::int64_t seconds = limits::time_seconds(fields->nChoice);
  run_job(ctx_, session, Session::Pool::Database, Msg::SetLimitTime, [this, session, id, seconds] {
    const std::int64_t now = ctx_.now();
    const int offset = ctx_.config.day_offset_hours;
    const PlayLimitRecord record = limits::with_time_limit(ctx_.storage.play_limits(id), seconds, now, offset);
    ctx_.storage.save_play_limits(id, record);
    ctx_.log->info("session {}: account {} sets its daily time limit to {} s", session->serial(), id, seconds);
    session->reply(net::build_PlayLimits_reply(Msg::SetLimitTime, limits::limits_reply(record, now, offset)));
  });
}

void LimitService::on_play_ban(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_SetLimitPlay(message.text);
  // Unreadable text, choice 0 and choices out of range all come to 0 days, so one test refuses
  // them and no choice can lift a ban.
  const int days = fields ? limits::ban_days(fields->nChoice) : 0;
  if (days == 0) {
    ctx_.log->info("session {}: SetLimitPlay with an unreadable or unknown choice refused", session->serial());
    session->reply(Msg::SetLimitPlay, net::kLimitBadChoice);
    return;
  }
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::SetLimitPlay, [this, session, id, days] {
    const std::int64_t now = ctx_.now();
    const int offset = ctx_.config.day_offset_hours;
    const PlayLimitRecord record = limits::with_ban(ctx_.storage.play_limits(id), days, now, offset);
    ctx_.storage.save_play_limits(id, record);
    // The date can be later than the days just chosen, because with_ban keeps a longer ban. A ban
    // of 3 days or more is in force at now, so the empty fallback only unwraps the optional.
    const std::string end = limits::ban_end(record, now, offset).value_or(std::string());
    ctx_.log->info("session {}: account {} bans itself from play until the end of {}", session->serial(), id, end);
    session->reply(net::build_LimitDate_reply(Msg::SetLimitPlay, 0, {end}));
  });
}

}  // namespace gostop::server
