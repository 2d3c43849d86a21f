/*
 * Runs the admin HTTP server on a thread of its own. start sets the request limits and the token
 * check, adds the routes, binds the port and then launches the thread; stop ends the listening and
 * joins it, and the destructor calls stop. port_ doubles as the running flag: it is 0 until the
 * bind succeeds and again after stop.
 */
#include "server/admin/admin_endpoint.h"

#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/admin/admin_token.h"

namespace gostop::server {

namespace {

constexpr int kAdminThreads = 2;
constexpr std::size_t kMaxAdminBody = 64 * 1024;

}  // namespace

AdminEndpoint::AdminEndpoint(ServiceContext& ctx, std::function<int(const std::string&)> broadcast)
    : ctx_(ctx), broadcast_(std::move(broadcast)), http_(std::make_unique<httplib::Server>()) {}

AdminEndpoint::~AdminEndpoint() { stop(); }

void AdminEndpoint::start() {
  if (ctx_.config.admin_token.empty() || port_ != 0) return;
  http_->new_task_queue = [] { return new httplib::ThreadPool(kAdminThreads); };
  http_->set_payload_max_length(kMaxAdminBody);
  // Runs before routing, so no route sees a request without the token. Unhandled passes the
  // request on to the routes; Handled ends it with the 401 set here.
  http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    if (admin_token_matches(bearer_token(header), ctx_.config.admin_token)) return httplib::Server::HandlerResponse::Unhandled;
    // The given text is never logged: it may be the token with a typo.
    ctx_.log->warn("admin endpoint: {} {} refused (missing or wrong token)", request.method, request.path);
    response.status = 401;
    response.set_content(nlohmann::json{{"error", "missing or wrong admin token"}}.dump(), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  add_routes();
  // Loopback only, whatever the game listeners' address: the endpoint moves money.
  const char* host = "127.0.0.1";
  int bound = 0;
  if (ctx_.config.admin_port == 0) {
    bound = http_->bind_to_any_port(host);
  } else {
    bound = http_->bind_to_port(host, ctx_.config.admin_port) ? ctx_.config.admin_port : -1;
  }
  // bind_to_any_port reports failure as a negative number, like the -1 above.
  if (bound <= 0) {
    throw std::runtime_error("the admin endpoint cannot listen on 127.0.0.1:" + std::to_string(ctx_.config.admin_port));
  }
  port_ = static_cast<std::uint16_t>(bound);
  // The port was bound on the caller's thread, so a taken port throws out of start and port_ is
  // set before the thread runs.
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  ctx_.log->info("admin endpoint listening on 127.0.0.1:{}", port_);
}

void AdminEndpoint::stop() {
  if (port_ == 0) return;
  http_->stop();
  // listen_after_bind returns once the server is stopped, so the join has to follow http_->stop().
  if (thread_.joinable()) thread_.join();
  port_ = 0;
}

}  // namespace gostop::server
