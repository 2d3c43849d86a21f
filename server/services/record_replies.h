// Sends a list of fixed-layout records as the two list commands expect: replies of result 0 with up to
// `chunk` records each, then a closing reply of result 2 with no records.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "net/codec/command_table.h"
#include "net/codec/wire.h"
#include "server/config/server_config.h"
#include "server/net/session.h"

namespace gostop::server {

inline constexpr std::uint8_t kListContinues = 0;
inline constexpr std::uint8_t kListEnd = 2;

// The records per reply: the configured chunk, never more than fit the client's inbound buffer.
inline std::size_t chunk_size(const ServerConfig& config, std::size_t fits) {
  return std::clamp<std::size_t>(static_cast<std::size_t>(config.list_chunk), 1, fits);
}

template <typename Record, typename Write>
void send_record_list(Session& session, net::Msg message, const std::vector<Record>& records, std::size_t chunk,
                      Write write) {
  for (std::size_t start = 0; start < records.size(); start += chunk) {
    const std::size_t n = std::min(chunk, records.size() - start);
    const auto bytes = write(std::span<const Record>(records.data() + start, n));
    session.send(net::encode_reply_frame_raw(net::code_of(message), kListContinues, static_cast<std::int16_t>(n), bytes));
  }
  session.send(net::encode_reply_frame_raw(net::code_of(message), kListEnd, 0, {}));
}

}  // namespace gostop::server
