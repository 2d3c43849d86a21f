// Requests of the connection itself: the keep-alive ping and the report of the app being paused.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"

namespace gostop::net {

// The keep-alive ping, sent every 20 seconds while connected: header "0000000", empty body.
Request keep_alive_request();

// req_Pause, header "0000020" (plain). Fields: nUniqueID, nType (1 the app was paused, 0 it resumed).
Request req_Pause(std::int64_t nUniqueID, std::int32_t nType);

struct PauseFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nType = 0;
  bool operator==(const PauseFields&) const = default;
};
std::optional<PauseFields> parse_Pause(std::string_view body);

}  // namespace gostop::net
