// The gateway (001000): tells a client which main server to use for its gate. Gate 2001 is this
// server's public address and port, gate 2101 the test group's; any other gate is answered with 1.
// The gateway keeps no session state.
#pragma once

#include <spdlog/logger.h>

#include "server/config/server_config.h"
#include "server/net/handler_table.h"

namespace gostop::server {

struct GatewayTargets {
  std::string main_host;
  std::uint16_t main_port = 0;
  std::string test_host;
  std::uint16_t test_port = 0;
};

// The gateway's handler table (the GetIP request and the keep-alive ping).
HandlerTable make_gateway_table(const GatewayTargets& targets, std::shared_ptr<spdlog::logger> log);

}  // namespace gostop::server
