/*
 * Fetches an account's limit record and play sums from the storage and hands them to the rules in
 * play_limits, with the same time and offset throughout so that one server day is judged.
 */
#include "server/limits/limit_check.h"

namespace gostop::server::limits {

DayPlay day_play(Storage& storage, std::int64_t account_id, std::int64_t now, int offset_hours) {
  const std::int64_t from = day_start(now, offset_hours);
  const std::int64_t to = from + 24 * 3600;
  return DayPlay{storage.game_money_net(account_id, from, to), storage.play_seconds(account_id, from, to)};
}

std::optional<std::string> login_ban(Storage& storage, std::int64_t account_id, std::int64_t now, int offset_hours) {
  return ban_end(storage.play_limits(account_id), now, offset_hours);
}

std::optional<Refusal> room_entry_refusal(Storage& storage, std::int64_t account_id, std::int64_t now,
                                          int offset_hours) {
  const PlayLimitRecord record = storage.play_limits(account_id);
  // A record equal to the default holds no limit and no ban, so the day's sums need not be
  // queried.
  if (record == PlayLimitRecord{}) return std::nullopt;
  return entry_refusal(record, day_play(storage, account_id, now, offset_hours), now, offset_hours);
}

}  // namespace gostop::server::limits
