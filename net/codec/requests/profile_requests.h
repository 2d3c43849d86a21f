// Requests of the my-info dialog: the player's statistics from the server's books and the play limits
// the player sets on themself (a daily loss limit, a daily time limit and a play ban).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_MyInfoStats, header "1700001": today's and the total statistics. Fields: nUniqueID.
Request req_MyInfoStats(std::int64_t nUniqueID);
std::optional<UserFields> parse_MyInfoStats(std::string_view body);

// req_PlayLimits, header "1710001": the limits in force and those waiting for the next day.
// Fields: nUniqueID.
Request req_PlayLimits(std::int64_t nUniqueID);
std::optional<UserFields> parse_PlayLimits(std::string_view body);

// The choice of one limit group: nDayLimit 0 (none) to 5, nLimitTime 0 to 4, nLimitPlay 1 to 4.
struct LimitChoiceFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nChoice = 0;
  bool operator==(const LimitChoiceFields&) const = default;
};

// req_SetDayLimit, header "1711001": the daily loss limit. Fields: nUniqueID, nDayLimit.
Request req_SetDayLimit(std::int64_t nUniqueID, std::int32_t nDayLimit);
std::optional<LimitChoiceFields> parse_SetDayLimit(std::string_view body);

// req_SetLimitTime, header "1712001": the daily time limit. Fields: nUniqueID, nLimitTime.
Request req_SetLimitTime(std::int64_t nUniqueID, std::int32_t nLimitTime);
std::optional<LimitChoiceFields> parse_SetLimitTime(std::string_view body);

// req_SetLimitPlay, header "1713001": a play ban of several days. Fields: nUniqueID, nLimitPlay.
Request req_SetLimitPlay(std::int64_t nUniqueID, std::int32_t nLimitPlay);
std::optional<LimitChoiceFields> parse_SetLimitPlay(std::string_view body);

}  // namespace gostop::net
