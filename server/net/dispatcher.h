// Routes one decoded request to its handler: unknown codes are dropped with a debug line; a request
// that needs a login is refused (or ignored) unless the session is logged in and the request's first
// field is the session's own unique id; a request that stakes or moves money is refused (or ignored)
// unless the session's account may play for money.
#pragma once

#include <memory>

#include <spdlog/logger.h>

#include "server/net/handler_table.h"

namespace gostop::server {

void dispatch_request(const HandlerTable& table, const std::shared_ptr<Session>& session, const ClientMessage& message,
                      spdlog::logger& log);

}  // namespace gostop::server
