/*
 * Writes and reads the one-field body `nUniqueID|`, so user 7 gives `7|`, for requests that name
 * only their sender.
 */
#include "net/codec/requests/user_fields.h"

#include "net/codec/requests/request_fields.h"

namespace gostop::net {

std::string user_only_body(std::int64_t nUniqueID) { return RequestBodyWriter().add(nUniqueID).take(); }

std::optional<UserFields> parse_user_only(std::string_view body) {
  RequestFieldReader in(body, 1);
  UserFields f;
  f.nUniqueID = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
