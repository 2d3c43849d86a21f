/*
 * Builds and parses the two attendance requests, whose bodies hold nothing but the user id; both
 * use the same shared body helpers, so only the header constant distinguishes the calendar request
 * from the check-in.
 */
#include "net/codec/requests/attendance_requests.h"

#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_AttendanceInfo(std::int64_t nUniqueID) {
  return {std::string(headers::kAttendanceInfo), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_AttendanceInfo(std::string_view body) { return parse_user_only(body); }

Request req_AttendanceCheck(std::int64_t nUniqueID) {
  return {std::string(headers::kAttendanceCheck), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_AttendanceCheck(std::string_view body) { return parse_user_only(body); }

}  // namespace gostop::net
