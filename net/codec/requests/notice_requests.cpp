/*
 * Builds and parses the notice requests: the list and the single notice have two-field bodies of
 * their own, while the lobby line sends just the user id through the shared helpers.
 */
#include "net/codec/requests/notice_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_NoitceList(std::int64_t nUniqueID, std::int32_t nType) {
  return {std::string(headers::kNoitceList), RequestBodyWriter().add(nUniqueID).add(nType).take()};
}

std::optional<NoitceListFields> parse_NoitceList(std::string_view body) {
  RequestFieldReader in(body, 2);
  NoitceListFields f;
  f.nUniqueID = in.int64();
  f.nType = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_NoticeItemView(std::int64_t nUniqueID, std::int64_t nUnique) {
  return {std::string(headers::kNoticeItemView), RequestBodyWriter().add(nUniqueID).add(nUnique).take()};
}

// The second field is a 64-bit id, unlike nType in the list request. A list body such as "5|1|"
// would parse here too, so the parser must be picked by header.
std::optional<NoticeItemViewFields> parse_NoticeItemView(std::string_view body) {
  RequestFieldReader in(body, 2);
  NoticeItemViewFields f;
  f.nUniqueID = in.int64();
  f.nUnique = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_NoticeLobbySet(std::int64_t nUniqueID) {
  return {std::string(headers::kNoticeLobbySet), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_NoticeLobbySet(std::string_view body) { return parse_user_only(body); }

}  // namespace gostop::net
