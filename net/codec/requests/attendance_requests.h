// Requests of the attendance event: the calendar and the day's check-in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_AttendanceInfo, header "1800001": the 28-day calendar and the player's marks. Fields: nUniqueID.
Request req_AttendanceInfo(std::int64_t nUniqueID);
std::optional<UserFields> parse_AttendanceInfo(std::string_view body);

// req_AttendanceCheck, header "1810001": today's check-in. Fields: nUniqueID.
Request req_AttendanceCheck(std::int64_t nUniqueID);
std::optional<UserFields> parse_AttendanceCheck(std::string_view body);

}  // namespace gostop::net
