// The service center: a player sends an enquiry (170000), which is stored, and lists their own
// enquiries with their state and the operator's answers (171000). The operator answers through the
// admin endpoint.
#pragma once

#include <cstdint>
#include <string>

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class SupportService {
 public:
  explicit SupportService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);

 private:
  void on_send(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_list(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

// "YYYY-MM-DD HH:MM" of `now` at `offset_hours` from UTC.
std::string minute_text(std::int64_t now, int offset_hours);

}  // namespace gostop::server
