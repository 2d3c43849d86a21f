// The requests of the my-info dialog: the statistics from the server's books (170000), the play limits
// (171000) and their changes: the daily loss limit (171100), the daily time limit (171200) and the
// play ban (171300). The server keeps the limits with the account; the client only shows them.
#pragma once

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class LimitService {
 public:
  explicit LimitService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);

 private:
  void on_stats(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_limits(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_day_limit(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_time_limit(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_play_ban(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

}  // namespace gostop::server
