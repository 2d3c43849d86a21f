// The rules of the play limits a player sets on themself: what each choice of the my-info dialog
// means, the server's day they count in, when a change takes effect and when a room entry or a login
// is refused. A limit can be tightened at once; loosening or lifting it waits for the next server day,
// so a player on a losing streak cannot lift it on the spot. Pure functions over PlayLimitRecord.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/codec/replies/profile_replies.h"
#include "server/storage/play_records.h"

namespace gostop::server::limits {

// The daily loss limit's choices 1 to 5 are 10 to 50 of this unit (만, ten thousand): the unit the
// dialog's money statistics use and the size of the starting money's rooms (server/README.md).
inline constexpr std::int64_t kLossUnit = 10'000;

// Choice -> amount; 0 for "none" and for choices outside the group.
std::int64_t loss_amount(int choice);   // 0 none, 1..5: 100,000 .. 500,000
std::int64_t time_seconds(int choice);  // 0 none, 1..4: 6, 12, 18, 24 hours
int ban_days(int choice);               // 1..4: 3, 7, 14, 30 days; 0 otherwise
// Amount -> choice (0 for none or an amount no choice gives).
int loss_choice(std::int64_t amount);
int time_choice(std::int64_t seconds);

// The first second of the server day holding `now` (midnight at `offset_hours` from UTC).
std::int64_t day_start(std::int64_t now, int offset_hours);
// The server day of `t` as "YYYY.MM.DD".
std::string date_text(std::int64_t t, int offset_hours);

// The record as it holds at `now`: loosenings whose day has come replace the limits.
PlayLimitRecord in_force(PlayLimitRecord record, std::int64_t now);

// The record after the player chose a new limit at `now` (0: none). Tightening applies at once and
// drops a waiting loosening; loosening or lifting waits for the next day; the same limit again drops
// a waiting change.
PlayLimitRecord with_loss_limit(const PlayLimitRecord& record, std::int64_t amount, std::int64_t now, int offset_hours);
PlayLimitRecord with_time_limit(const PlayLimitRecord& record, std::int64_t seconds, std::int64_t now,
                                int offset_hours);
// A ban of `days` from `now` to the end of that server day; a longer ban already set stays.
PlayLimitRecord with_ban(const PlayLimitRecord& record, int days, std::int64_t now, int offset_hours);

// The reply of the limit requests.
net::PlayLimitsReply limits_reply(const PlayLimitRecord& record, std::int64_t now, int offset_hours);

// What a player did today, for the entry check.
struct DayPlay {
  std::int64_t money_net = 0;     // game money won (positive) or lost (negative) today
  std::int64_t play_seconds = 0;  // seconds of the games finished today
};

// Why a room entry or a login is refused, with the last day the limit holds.
struct Refusal {
  std::uint8_t result = 0;  // net::kLimitLossReached, kLimitTimeReached or kLimitPlayBanned
  std::string date;
};

// The last day of a ban in force at `now`.
std::optional<std::string> ban_end(const PlayLimitRecord& record, std::int64_t now, int offset_hours);
// A room entry at `now`: refused during a ban, once today's losses reach the loss limit, or once
// today's play reaches the time limit.
std::optional<Refusal> entry_refusal(const PlayLimitRecord& record, const DayPlay& today, std::int64_t now,
                                     int offset_hours);

}  // namespace gostop::server::limits
