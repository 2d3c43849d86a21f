/*
 * Builds and parses the requests for statistics and play limits. The two queries send only the
 * user id through the shared helpers; the three setters send the id and one number through the
 * local choice_body and parse_choice. Since the setters' bodies look alike, the header alone says
 * which limit is meant.
 */
#include "net/codec/requests/profile_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

namespace {

// User 5 choosing 3 gives "5|3|", whichever limit it is for.
std::string choice_body(std::int64_t nUniqueID, std::int32_t choice) {
  return RequestBodyWriter().add(nUniqueID).add(choice).take();
}

// Ranges differ per limit, so nChoice is returned unchecked and the caller must apply the range of
// the group.
std::optional<LimitChoiceFields> parse_choice(std::string_view body) {
  RequestFieldReader in(body, 2);
  LimitChoiceFields f;
  f.nUniqueID = in.int64();
  f.nChoice = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace

Request req_MyInfoStats(std::int64_t nUniqueID) {
  return {std::string(headers::kMyInfoStats), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_MyInfoStats(std::string_view body) { return parse_user_only(body); }

Request req_PlayLimits(std::int64_t nUniqueID) {
  return {std::string(headers::kPlayLimits), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_PlayLimits(std::string_view body) { return parse_user_only(body); }

Request req_SetDayLimit(std::int64_t nUniqueID, std::int32_t nDayLimit) {
  return {std::string(headers::kSetDayLimit), choice_body(nUniqueID, nDayLimit)};
}
std::optional<LimitChoiceFields> parse_SetDayLimit(std::string_view body) { return parse_choice(body); }

Request req_SetLimitTime(std::int64_t nUniqueID, std::int32_t nLimitTime) {
  return {std::string(headers::kSetLimitTime), choice_body(nUniqueID, nLimitTime)};
}
std::optional<LimitChoiceFields> parse_SetLimitTime(std::string_view body) { return parse_choice(body); }

Request req_SetLimitPlay(std::int64_t nUniqueID, std::int32_t nLimitPlay) {
  return {std::string(headers::kSetLimitPlay), choice_body(nUniqueID, nLimitPlay)};
}
std::optional<LimitChoiceFields> parse_SetLimitPlay(std::string_view body) { return parse_choice(body); }

}  // namespace gostop::net
