#include "server/server.h"

#include <chrono>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "server/net/dispatcher.h"
#include "server/services/gateway_service.h"
#include "server/storage/sqlite_storage.h"

namespace gostop::server {

namespace {

std::int64_t system_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ServerConfig checked(ServerConfig config) {
  validate(config);
  if (config.db_path.empty()) config.db_path = default_db_path();
  if (config.public_host.empty()) config.public_host = config.host;
  return config;
}

}  // namespace

std::shared_ptr<spdlog::logger> make_console_logger(const std::string& name, const std::string& level) {
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  auto log = std::make_shared<spdlog::logger>(name, sink);
  log->set_level(spdlog::level::from_str(level));
  log->flush_on(spdlog::level::warn);
  return log;
}

Server::Server(ServerConfig config, Options options)
    : config_(checked(std::move(config))),
      log_(options.log ? options.log : make_console_logger("gostop-server", config_.log_level)),
      clock_(options.clock ? options.clock : system_seconds),
      storage_(options.storage ? std::move(options.storage) : std::make_unique<SqliteStorage>(config_.db_path, config_.busy_timeout_ms)),
      verifier_(options.verifier ? std::move(options.verifier)
                                 : std::make_unique<HttpAdultVerifier>(
                                       config_.verify_url, std::chrono::milliseconds(config_.verify_timeout_ms))),
      hasher_(config_.hash_cost),
      throttle_(config_.throttle_failures, config_.throttle_window_seconds, config_.throttle_lock_seconds),
      online_(config_.max_sessions),
      pools_(config_.db_threads, config_.hash_threads, config_.remote_threads, config_.max_pending_jobs),
      context_{config_, *storage_, online_, rooms_, *verifier_, hasher_, throttle_, log_, clock_},
      accounts_(context_),
      lobby_(context_),
      inventory_(context_),
      notices_(context_) {
  if (config_.hash_cost == HashCost::Minimum) {
    log_->warn("password hashing runs at the minimum cost: for tests only, never in production");
  }
  if (!config_.adult_check) {
    log_->warn("the adult check is off: every account is trusted as adult (development only)");
  }
  seed_notices(*storage_);
  main_table_.add({net::Msg::Ping, "KeepAlive", false, std::nullopt, [](const std::shared_ptr<Session>&, const ClientMessage&) {}});
  accounts_.add_handlers(main_table_);
  lobby_.add_handlers(main_table_);
  inventory_.add_handlers(main_table_);
  notices_.add_handlers(main_table_);
  room_service_ = std::make_unique<RoomService>(
      context_, options.room_settings ? *options.room_settings : room_settings_for(config_));
  room_service_->add_handlers(main_table_);
}

Server::~Server() { stop(); }

void Server::start() {
  if (started_) return;
  started_ = true;
  work_.emplace(asio::make_work_guard(io_));
  main_listener_ = std::make_shared<Listener>(
      io_, config_.host, config_.port, [this](asio::ip::tcp::socket s) { accept_main(std::move(s)); }, log_, "main");
  port_ = main_listener_->port();
  gateway_listener_ = std::make_shared<Listener>(
      io_, config_.host, config_.gateway_port, [this](asio::ip::tcp::socket s) { accept_gateway(std::move(s)); }, log_,
      "gateway");
  gateway_port_ = gateway_listener_->port();

  GatewayTargets targets;
  targets.main_host = config_.public_host;
  targets.main_port = port_;
  targets.test_host = config_.test_group_host.empty() ? config_.public_host : config_.test_group_host;
  targets.test_port = config_.test_group_port == 0 ? port_ : config_.test_group_port;
  gateway_table_ = make_gateway_table(targets, log_);

  main_listener_->start();
  gateway_listener_->start();
  for (int i = 0; i < config_.io_threads; ++i) {
    threads_.emplace_back([this] { io_.run(); });
  }
  log_->info("gateway listening on {}:{}, main server on {}:{} (handed out as {}:{}), database {}", config_.host,
             gateway_port_, config_.host, port_, config_.public_host, port_, config_.db_path);
}

void Server::stop() {
  if (!started_ || stopped_) return;
  stopped_ = true;
  if (main_listener_) main_listener_->stop();
  if (gateway_listener_) gateway_listener_->stop();
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(sessions_mutex_);
    for (auto& [serial, weak] : sessions_) {
      if (auto s = weak.lock()) open.push_back(s);
    }
  }
  for (auto& s : open) s->close();
  // Running games are voided (no money moves) and settlements under way finish.
  room_service_->stop();
  // Work already handed to a worker runs to its end: an acknowledged write is never cut off.
  pools_.join();
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
  threads_.clear();
  log_->info("server stopped");
  log_->flush();
}

void Server::track(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(sessions_mutex_);
  sessions_[session->serial()] = session;
}

void Server::untrack(const Session& session) {
  std::lock_guard lock(sessions_mutex_);
  sessions_.erase(session.serial());
}

void Server::accept_main(asio::ip::tcp::socket socket) {
  Session::Hooks hooks;
  hooks.on_message = [this](const std::shared_ptr<Session>& s, const ClientMessage& m) {
    dispatch_request(main_table_, s, m, *log_);
  };
  hooks.on_closed = [this](const std::shared_ptr<Session>& s) {
    accounts_.on_session_closed(s);
    room_service_->on_session_closed(s);
    untrack(*s);
  };
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(sessions_mutex_);
    serial = next_serial_++;
  }
  auto session = std::make_shared<Session>(std::move(socket), serial, std::move(hooks), Session::Limits{}, pools_, log_);
  log_->debug("session {}: connected from {}", serial, session->address());
  track(session);
  session->start();
}

void Server::accept_gateway(asio::ip::tcp::socket socket) {
  Session::Hooks hooks;
  hooks.on_message = [this](const std::shared_ptr<Session>& s, const ClientMessage& m) {
    dispatch_request(gateway_table_, s, m, *log_);
  };
  hooks.on_closed = [this](const std::shared_ptr<Session>& s) { untrack(*s); };
  Session::Limits limits;
  limits.compress_replies = false;
  limits.idle_timeout_seconds = 30;
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(sessions_mutex_);
    serial = next_serial_++;
  }
  auto session = std::make_shared<Session>(std::move(socket), serial, std::move(hooks), limits, pools_, log_);
  track(session);
  session->start();
}

}  // namespace gostop::server
