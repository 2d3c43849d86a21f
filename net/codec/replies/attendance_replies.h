// Replies of the attendance event.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

inline constexpr int kAttendanceDays = 28;

// AttendanceCheck results beyond 0.
inline constexpr std::uint8_t kAttendanceAlreadyChecked = 1;  // today's check-in is done

// AttendanceInfo: whether today is checked in, the days marked in the running 28-day calendar (0 to
// 28), the streak of consecutive days, then the game-money reward of each of the 28 days.
struct AttendanceInfoReply {
  bool bToday = false;
  std::int32_t nMarked = 0;
  std::int32_t nStreak = 0;
  std::vector<std::int64_t> rewards;  // exactly kAttendanceDays
  bool operator==(const AttendanceInfoReply&) const = default;
};
ServerReply build_AttendanceInfo_reply(const AttendanceInfoReply& reply);
std::optional<AttendanceInfoReply> parse_AttendanceInfo_reply(std::string_view text);

// AttendanceCheck 0: the day marked (1 to 28), the reward paid, the streak and the game money after.
struct AttendanceCheckReply {
  std::int32_t nDay = 0;
  std::int64_t nReward = 0;
  std::int32_t nStreak = 0;
  std::int64_t nGameMoney = 0;
  bool operator==(const AttendanceCheckReply&) const = default;
};
ServerReply build_AttendanceCheck_reply(const AttendanceCheckReply& reply);
std::optional<AttendanceCheckReply> parse_AttendanceCheck_reply(std::string_view text);

}  // namespace gostop::net
