/*
 * Builds the handler table that tells a client which host and port to connect to. One handler maps
 * a gate number to an address, the other accepts pings and sends nothing back. The GetIP handler
 * owns copies of the targets and the logger pointer, so the table does not depend on the caller's
 * objects.
 */
#include "server/services/gateway_service.h"

#include <spdlog/logger.h>

#include "net/codec/replies/account_replies.h"
#include "net/codec/requests/account_requests.h"
#include "server/net/session.h"

namespace gostop::server {

namespace {
constexpr std::int32_t kMainGate = 2001;
constexpr std::int32_t kTestGate = 2101;
}  // namespace

HandlerTable make_gateway_table(const GatewayTargets& targets, std::shared_ptr<spdlog::logger> log) {
  HandlerTable table;
  table.add({net::Msg::Ping, "KeepAlive", false, std::nullopt, [](const std::shared_ptr<Session>&, const ClientMessage&) {}});
  table.add({net::Msg::GetIP, "GetIP", false, std::nullopt,
             [targets, log](const std::shared_ptr<Session>& session, const ClientMessage& message) {
               auto fields = net::parse_GetIP(message.text);
               // The null test must come first, as the gate is read only from parsed fields. Gates
               // 2001 and 2101 pass; 2002 is answered with 1.
               if (!fields || (fields->m_MainGateWay != kMainGate && fields->m_MainGateWay != kTestGate)) {
                 log->info("gateway session {}: unknown gate", session->serial());
                 session->reply(net::Msg::GetIP, 1);
                 return;
               }
               const bool test = fields->m_MainGateWay == kTestGate;
               const std::string& host = test ? targets.test_host : targets.main_host;
               const std::uint16_t port = test ? targets.test_port : targets.main_port;
               session->reply(net::build_GetIP_reply({fields->m_MainGateWay, host, port}));
             }});
  return table;
}

}  // namespace gostop::server
