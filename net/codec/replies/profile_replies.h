// Replies of the my-info dialog: the statistics from the server's books, the play limits, and the
// refusals of a room entry or a login while a limit holds. Amounts are exact 64-bit integers of game
// money; dates are the server's calendar days written "YYYY.MM.DD".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// One period of the statistics: games played, the highest score of a game won, the money won (the sum
// of what the won games paid) and the highest single win.
struct PlayStats {
  std::int64_t nGames = 0;
  std::int64_t nHighScore = 0;
  std::int64_t nGetGold = 0;
  std::int64_t nHighGold = 0;
  bool operator==(const PlayStats&) const = default;
};

// MyInfoStats: today's statistics, the totals, and the membership (0 none, 1 VIP, 2 VVIP) with its end
// date (empty without one).
struct MyInfoStatsReply {
  PlayStats today;
  PlayStats total;
  std::int32_t nMemberShip = 0;
  std::string strEndDay;
  bool operator==(const MyInfoStatsReply&) const = default;
};
ServerReply build_MyInfoStats_reply(const MyInfoStatsReply& reply);
std::optional<MyInfoStatsReply> parse_MyInfoStats_reply(std::string_view text);

// PlayLimits, SetDayLimit and SetLimitTime: the choices in force today, the choices from the next day
// on (equal to today's when nothing waits) with the date they start (empty when nothing waits), and
// the last day of a play ban (empty without one).
struct PlayLimitsReply {
  std::int32_t nDayLimit = 0;   // 0 none, 1 to 5 for 10, 20, 30, 40, 50 (만)
  std::int32_t nLimitTime = 0;  // 0 none, 1 to 4 for 6, 12, 18, 24 hours
  std::int32_t nDayLimitNext = 0;
  std::int32_t nLimitTimeNext = 0;
  std::string strNextDate;
  std::string strBanEnd;
  bool operator==(const PlayLimitsReply&) const = default;
};
ServerReply build_PlayLimits_reply(Msg message, const PlayLimitsReply& reply);
std::optional<PlayLimitsReply> parse_PlayLimits_reply(std::string_view text);

// Result codes of the limit requests and of the refusals.
inline constexpr std::uint8_t kLimitBadChoice = 11;     // SetDayLimit, SetLimitTime, SetLimitPlay
inline constexpr std::uint8_t kLimitLossReached = 20;   // RoomEntryStay
inline constexpr std::uint8_t kLimitTimeReached = 21;   // RoomEntryStay
inline constexpr std::uint8_t kLimitPlayBanned = 22;    // RoomEntryStay, Login

// SetLimitPlay (result 0), and the refusals 20 to 22 of RoomEntryStay and 22 of Login: the last day
// the limit holds.
struct LimitDateReply {
  std::string strDate;
  bool operator==(const LimitDateReply&) const = default;
};
ServerReply build_LimitDate_reply(Msg message, std::uint8_t result, const LimitDateReply& reply);
std::optional<LimitDateReply> parse_LimitDate_reply(std::string_view text);

}  // namespace gostop::net
