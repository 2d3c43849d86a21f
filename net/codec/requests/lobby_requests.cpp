/*
 * Writes and reads the bodies of the lobby requests. Three of them carry just the user id and
 * share one body helper and one parser, so their headers alone tell them apart. The ranker and
 * consent requests list their own fields, and each parser must read in the order its builder
 * writes, because the body holds no field names.
 */
#include "net/codec/requests/lobby_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_TavroMoney(std::int64_t nUniqueID) {
  return {std::string(headers::kTavroMoney), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_TavroMoney(std::string_view body) { return parse_user_only(body); }

Request req_WinLose(std::int64_t nUniqueID) {
  return {std::string(headers::kWinLose), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_WinLose(std::string_view body) { return parse_user_only(body); }

Request req_Ranker(std::int64_t nUniqueID, std::int64_t Unique) {
  return {std::string(headers::kRanker), RequestBodyWriter().add(nUniqueID).add(Unique).take()};
}

// Both fields are 64-bit ids, so reading them in the wrong order would still succeed and silently
// swap the two: "5|9|" gives nUniqueID 5 and Unique 9.
std::optional<RankerFields> parse_Ranker(std::string_view body) {
  RequestFieldReader in(body, 2);
  RankerFields f;
  f.nUniqueID = in.int64();
  f.Unique = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_RoomInfo(std::int64_t nUniqueID) {
  return {std::string(headers::kRoomInfo), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_RoomInfo(std::string_view body) { return parse_user_only(body); }

// With only night and notice on, user 5 gives "5|1|0|0|0|1|0|".
Request req_AlarmConsent(const AlarmConsentFields& f) {
  return {std::string(headers::kAlarmConsent), RequestBodyWriter()
                                                   .add(f.nUniqueID)
                                                   .add_flag(f.bNight)
                                                   .add_flag(f.bAll)
                                                   .add_flag(f.bEvent)
                                                   .add_flag(f.bLastDate)
                                                   .add_flag(f.bNotice)
                                                   .add_flag(f.bEtc)
                                                   .take()};
}

// Six flags follow the id, hence 7; a flag such as "2" fails the whole parse.
std::optional<AlarmConsentFields> parse_AlarmConsent(std::string_view body) {
  RequestFieldReader in(body, 7);
  AlarmConsentFields f;
  f.nUniqueID = in.int64();
  f.bNight = in.flag();
  f.bAll = in.flag();
  f.bEvent = in.flag();
  f.bLastDate = in.flag();
  f.bNotice = in.flag();
  f.bEtc = in.flag();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
