// Notices: the list of one tab (130000, fixed-layout records closed by result 2), the text of one
// notice (131000) and the lobby's notice line (132000). Also seeds a fresh database with the first
// notices and update notes.
#pragma once

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class NoticeService {
 public:
  explicit NoticeService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);

 private:
  void on_list(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_view(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_lobby(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

// Adds the welcome notices when the database has none.
void seed_notices(Storage& storage);

}  // namespace gostop::server
