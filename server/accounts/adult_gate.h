// The requests closed to an account that is not verified as adult while the adult check is on: room
// entry and every request that moves money. The client checks the adult mark before it shows the
// lobby, but only the server's check counts. Each request is refused with a result the message
// already has for a refusal (server/README.md lists them).
#pragma once

#include "server/net/handler_table.h"

namespace gostop::server {

// Marks the entries of `table`; call after every service has added its handlers.
void close_money_requests_to_minors(HandlerTable& table);

}  // namespace gostop::server
