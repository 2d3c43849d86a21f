// Registration (950000), login (100000), the adult checks (100100, 100200) and the pause report
// (000002) of the main server.
#pragma once

#include <memory>

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class AccountService {
 public:
  explicit AccountService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);
  // Releases the account of a closed connection.
  void on_session_closed(const std::shared_ptr<Session>& session);

 private:
  void on_register(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_login(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_adult_check(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_adult_suc(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_pause(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

}  // namespace gostop::server
