/*
 * Works out limits, bans and refusals from a record, a time and a day offset, without touching the
 * storage. Each limit is a slot of three fields: the value in force, the waiting value and the
 * second from which that one counts. The functions that change, report or check a record start
 * from in_force, which moves a due change into place, so nothing has to run at midnight.
 */
#include "server/limits/play_limits.h"

#include <algorithm>
#include <array>

#include "server/services/service_context.h"

namespace gostop::server::limits {

namespace {

constexpr std::int64_t kDay = 24 * 3600;
constexpr std::array<std::int64_t, 5> kHours = {0, 6, 12, 18, 24};
constexpr std::array<int, 5> kBanDays = {0, 3, 7, 14, 30};

// A stricter limit: any limit is stricter than none, and a smaller one than a larger.
bool stricter(std::int64_t proposed, std::int64_t current) {
  if (proposed == 0) return false;
  return current == 0 || proposed < current;
}

// One limit with its waiting change, as the two groups store them.
struct Slot {
  // References into the record: promote and choose take the slot by value and still write to the
  // record, which must outlive it.
  std::int64_t& limit;
  std::int64_t& next;
  std::int64_t& next_from;
};

void promote(Slot s, std::int64_t now) {
  // next_from alone tells whether a change waits; next can be 0 then, meaning that the limit will
  // be lifted.
  if (s.next_from != 0 && now >= s.next_from) {
    s.limit = s.next;
    s.next = 0;
    s.next_from = 0;
  }
}

void choose(Slot s, std::int64_t proposed, std::int64_t now, int offset_hours) {
  if (proposed == s.limit || stricter(proposed, s.limit)) {
    s.limit = proposed;
    s.next = 0;
    s.next_from = 0;
    return;
  }
  // The limit in force stays until the next day starts, and a change already waiting is replaced.
  s.next = proposed;
  s.next_from = day_start(now, offset_hours) + kDay;
}

Slot loss_slot(PlayLimitRecord& r) { return {r.loss_limit, r.loss_next, r.loss_next_from}; }
Slot time_slot(PlayLimitRecord& r) { return {r.time_limit, r.time_next, r.time_next_from}; }

}  // namespace

std::int64_t loss_amount(int choice) { return choice >= 1 && choice <= 5 ? choice * 10 * kLossUnit : 0; }

std::int64_t time_seconds(int choice) {
  return choice >= 1 && choice <= 4 ? kHours[static_cast<std::size_t>(choice)] * 3600 : 0;
}

int ban_days(int choice) { return choice >= 1 && choice <= 4 ? kBanDays[static_cast<std::size_t>(choice)] : 0; }

int loss_choice(std::int64_t amount) {
  for (int c = 1; c <= 5; ++c) {
    if (loss_amount(c) == amount) return c;
  }
  return 0;
}

int time_choice(std::int64_t seconds) {
  for (int c = 1; c <= 4; ++c) {
    if (time_seconds(c) == seconds) return c;
  }
  return 0;
}

std::int64_t day_start(std::int64_t now, int offset_hours) {
  const std::int64_t offset = static_cast<std::int64_t>(offset_hours) * 3600;
  const std::int64_t local = now + offset;
  // Division truncates toward zero, so a negative time is shifted first to round down: -1 gives
  // -86,400 / 86,400 = day -1, not day 0.
  const std::int64_t days = (local >= 0 ? local : local - (kDay - 1)) / kDay;
  return days * kDay - offset;
}

std::string date_text(std::int64_t t, int offset_hours) {
  std::string text = day_key(t, offset_hours);
  std::replace(text.begin(), text.end(), '-', '.');
  return text;
}

PlayLimitRecord in_force(PlayLimitRecord record, std::int64_t now) {
  promote(loss_slot(record), now);
  promote(time_slot(record), now);
  return record;
}

PlayLimitRecord with_loss_limit(const PlayLimitRecord& record, std::int64_t amount, std::int64_t now,
                                int offset_hours) {
  // A due change must land before the comparison. With 100,000 stored and 300,000 due, a choice of
  // 200,000 is then a tightening and applies at once; against the old 100,000 it would wait a day.
  PlayLimitRecord r = in_force(record, now);
  choose(loss_slot(r), amount, now, offset_hours);
  return r;
}

PlayLimitRecord with_time_limit(const PlayLimitRecord& record, std::int64_t seconds, std::int64_t now,
                                int offset_hours) {
  PlayLimitRecord r = in_force(record, now);
  choose(time_slot(r), seconds, now, offset_hours);
  return r;
}

PlayLimitRecord with_ban(const PlayLimitRecord& record, int days, std::int64_t now, int offset_hours) {
  PlayLimitRecord r = in_force(record, now);
  if (days <= 0) return r;
  // The rest of today comes on top of the full days: at offset 0, now = 100,000 and 3 days give
  // 345,600 + 86,400 = 432,000, the end of the third day after today.
  const std::int64_t until = day_start(now + days * kDay, offset_hours) + kDay;
  r.ban_until = std::max(r.ban_until, until);
  return r;
}

net::PlayLimitsReply limits_reply(const PlayLimitRecord& record, std::int64_t now, int offset_hours) {
  const PlayLimitRecord r = in_force(record, now);
  net::PlayLimitsReply out;
  out.nDayLimit = loss_choice(r.loss_limit);
  out.nLimitTime = time_choice(r.time_limit);
  out.nDayLimitNext = r.loss_next_from != 0 ? loss_choice(r.loss_next) : out.nDayLimit;
  out.nLimitTimeNext = r.time_next_from != 0 ? time_choice(r.time_next) : out.nLimitTime;
  // One date serves both limits; a limit with no waiting change has 0 here and loses to the other.
  const std::int64_t next_from = std::max(r.loss_next_from, r.time_next_from);
  if (next_from != 0) out.strNextDate = date_text(next_from, offset_hours);
  if (auto end = ban_end(r, now, offset_hours)) out.strBanEnd = *end;
  return out;
}

std::optional<std::string> ban_end(const PlayLimitRecord& record, std::int64_t now, int offset_hours) {
  if (record.ban_until == 0 || now >= record.ban_until) return std::nullopt;
  // ban_until is the first second after the ban, so one second less falls on its last day.
  return date_text(record.ban_until - 1, offset_hours);
}

std::optional<Refusal> entry_refusal(const PlayLimitRecord& record, const DayPlay& today, std::int64_t now,
                                     int offset_hours) {
  const PlayLimitRecord r = in_force(record, now);
  if (auto end = ban_end(r, now, offset_hours)) return Refusal{net::kLimitPlayBanned, *end};
  // Wins offset losses: a net of -300,000 reaches a limit of 300,000. The test for > 0 keeps a
  // limit of 0 from refusing everyone.
  if (r.loss_limit > 0 && -today.money_net >= r.loss_limit) {
    return Refusal{net::kLimitLossReached, date_text(now, offset_hours)};
  }
  if (r.time_limit > 0 && today.play_seconds >= r.time_limit) {
    return Refusal{net::kLimitTimeReached, date_text(now, offset_hours)};
  }
  return std::nullopt;
}

}  // namespace gostop::server::limits
