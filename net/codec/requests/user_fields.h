// The body shared by every request that carries only the sender's unique id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gostop::net {

// Fields of a request whose body is `nUniqueID|`.
struct UserFields {
  std::int64_t nUniqueID = 0;
  bool operator==(const UserFields&) const = default;
};

// The body of a user-only request, and its strict reading.
std::string user_only_body(std::int64_t nUniqueID);
std::optional<UserFields> parse_user_only(std::string_view body);

}  // namespace gostop::net
