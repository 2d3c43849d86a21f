// Wiring of the match flow into one client: its requests go out on the client's connection and its
// reply handlers are registered on the client's protocol handler (a code another feature already
// handles stops the client with std::logic_error). The client keeps the returned
// object for its whole run and calls `flow().build_game_scene` from its "Game" scene factory.
#pragma once

#include <memory>

#include "app/app_context.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/runtime/runtime.h"
#include "table/flow/match_flow.h"
#include "table/flow/net_match_requests.h"

namespace gostop::table::flow {

class InstalledMatchFlow {
 public:
  InstalledMatchFlow(app::AppContext& app, platform::Runtime& runtime, net::MAINSOCKET& socket,
                     net::cSocketProcess& protocol, MatchFlow::ScreenLookup screen);
  MatchFlow& flow() { return *flow_; }
  MatchRequests& requests() { return *requests_; }

 private:
  std::unique_ptr<NetMatchRequests> requests_;
  std::unique_ptr<MatchFlow> flow_;
};

// Builds the match flow of a client and registers its reply handlers.
std::unique_ptr<InstalledMatchFlow> install_match_flow(app::AppContext& app, platform::Runtime& runtime,
                                                       net::MAINSOCKET& socket, net::cSocketProcess& protocol,
                                                       MatchFlow::ScreenLookup screen);

}  // namespace gostop::table::flow
