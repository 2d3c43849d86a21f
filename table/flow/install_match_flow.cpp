/*
 * Creates the request sender and the flow that uses it, then registers the flow's handlers with
 * the protocol object, each behind an adapter that decodes the body into text.
 */
#include "table/flow/install_match_flow.h"

#include "net/codec/reply.h"

namespace gostop::table::flow {

InstalledMatchFlow::InstalledMatchFlow(app::AppContext& app, platform::Runtime& runtime, net::MAINSOCKET& socket,
                                       net::cSocketProcess& protocol, MatchFlow::ScreenLookup screen) {
  // The flow does not exist yet, so the seat is looked up on each call through this; it is 0 while
  // no game scene is present.
  requests_ = std::make_unique<NetMatchRequests>(app, socket, [this] {
    GameManager* gm = flow_ ? flow_->g_Instance : nullptr;
    return gm ? gm->table().main.nMySeat : 0;
  });
  flow_ = std::make_unique<MatchFlow>(app, runtime, *requests_, std::move(screen));
  // A code another feature already handles throws here, naming the code and the handler.
  for (auto& [code, handler] : flow_->handlers()) {
    protocol.register_handler(code, [h = handler, &app](std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body) {
      net::R_STRING text;
      text.recv(body);
      // An odd length is only logged; the handler still runs with the decoded text.
      if (text.odd) app.log.line("Rec odd text length; last byte ignored");
      h(nCommend2, nCount, text.strMsg);
    });
  }
}

std::unique_ptr<InstalledMatchFlow> install_match_flow(app::AppContext& app, platform::Runtime& runtime,
                                                       net::MAINSOCKET& socket, net::cSocketProcess& protocol,
                                                       MatchFlow::ScreenLookup screen) {
  return std::make_unique<InstalledMatchFlow>(app, runtime, socket, protocol, std::move(screen));
}

}  // namespace gostop::table::flow
