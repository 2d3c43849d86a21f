// The inventory: the list of rewards waiting to be collected (120000, fixed-layout records over one or
// more replies closed by result 2) and the pay-out of one entry (121000).
#pragma once

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class InventoryService {
 public:
  explicit InventoryService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);

 private:
  void on_list(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_pay_out(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

}  // namespace gostop::server
