/*
 * Builds the keep-alive and pause requests and reads a pause body back; builder and parser must
 * name the fields in the same order, since a body carries values without names.
 */
#include "net/codec/requests/link_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request keep_alive_request() { return {std::string(headers::kKeepAlive), ""}; }

Request req_Pause(std::int64_t nUniqueID, std::int32_t nType) {
  return {std::string(headers::kPause), RequestBodyWriter().add(nUniqueID).add(nType).take()};
}

std::optional<PauseFields> parse_Pause(std::string_view body) {
  RequestFieldReader in(body, 2);
  PauseFields f;
  f.nUniqueID = in.int64();
  f.nType = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
