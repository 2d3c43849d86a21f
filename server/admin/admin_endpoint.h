// The operator's endpoint for gostop-admin: HTTP with JSON bodies on 127.0.0.1 only, on its own small
// thread pool. Every request must carry "Authorization: Bearer <admin_token>"; others get 401. The
// routes (admin_routes.cpp) publish and withdraw notices, start the emergency banner, list and answer
// enquiries, move money with a reason into the ledger and show an account's ledger.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/services/service_context.h"

namespace httplib {
class Server;
}

namespace gostop::server {

class AdminEndpoint {
 public:
  // `broadcast` sends the emergency banner to every player online and returns how many it reached.
  AdminEndpoint(ServiceContext& ctx, std::function<int(const std::string&)> broadcast);
  ~AdminEndpoint();
  AdminEndpoint(const AdminEndpoint&) = delete;
  AdminEndpoint& operator=(const AdminEndpoint&) = delete;

  // Binds 127.0.0.1:config.admin_port and starts serving; throws std::runtime_error when the port is
  // taken. Does nothing when the token is empty (the endpoint is off).
  void start();
  void stop();
  bool running() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }

 private:
  void add_routes();

  ServiceContext& ctx_;
  std::function<int(const std::string&)> broadcast_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::uint16_t port_ = 0;
};

}  // namespace gostop::server
