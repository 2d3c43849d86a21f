/*
 * Runs the two TCP listeners of the game server and routes what their clients send to the
 * services. A socket accepted by either listener passes the connection caps in open_session,
 * becomes a tracked Session, and its messages are dispatched through the handler table of the
 * listener it came from. The constructor fills the main table and start() the gateway table, so
 * both are complete before connections are taken. Closing a session undoes this through its
 * on_closed hook, which drops the tracking entry and gives back the connection's place. stop()
 * shuts down in a fixed order: the intake first, then sessions, rooms and worker jobs, and the io
 * threads last.
 */
#include "server/server.h"

#include <chrono>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "net/codec/replies/support_replies.h"
#include "server/accounts/adult_gate.h"
#include "server/net/dispatcher.h"
#include "server/net/rate_limited_sink.h"
#include "server/services/gateway_service.h"
#include "server/storage/sqlite_storage.h"

namespace gostop::server {

namespace {

std::int64_t system_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Runs as the first member initialiser, so everything built later sees the filled-in settings.
// validate() runs before the defaults are applied, so it is given an empty db_path or public_host
// as it was configured.
ServerConfig checked(ServerConfig config) {
  validate(config);
  if (config.db_path.empty()) config.db_path = default_db_path();
  if (config.public_host.empty()) config.public_host = config.host;
  return config;
}

// The TLS context of both listeners: TLS 1.2 or later, the configured certificate chain and key.
asio::ssl::context make_tls_context(const ServerConfig& config) {
  asio::ssl::context context(asio::ssl::context::tls_server);
  context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::single_dh_use);
  // The options above rule out only SSL 2 and 3; this line is what rules out TLS 1.0 and 1.1.
  SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
  // Caught and rethrown to put the configured path into the message; the key below gets its own
  // block so the message tells which of the two files failed.
  try {
    context.use_certificate_chain_file(config.tls_certificate);
  } catch (const std::system_error& e) {
    throw std::runtime_error("cannot use the TLS certificate " + config.tls_certificate + ": " + e.what());
  }
  try {
    context.use_private_key_file(config.tls_private_key, asio::ssl::context::pem);
  } catch (const std::system_error& e) {
    throw std::runtime_error("cannot use the TLS private key " + config.tls_private_key + ": " + e.what());
  }
  return context;
}

LoginThrottle::Limits throttle_limits(const ServerConfig& config) {
  LoginThrottle::Limits limits;
  limits.free_failures = config.throttle_failures;
  limits.address_free_failures = config.throttle_address_failures;
  limits.first_wait_seconds = config.throttle_first_wait_seconds;
  limits.max_wait_seconds = config.throttle_max_wait_seconds;
  limits.forget_seconds = config.throttle_forget_seconds;
  limits.address_in_flight = config.login_address_in_flight;
  return limits;
}

RegistrationLimit::Limits registration_limits(const ServerConfig& config) {
  RegistrationLimit::Limits limits;
  limits.per_address = config.register_per_address;
  limits.address_window_seconds = config.register_address_window_seconds;
  limits.total = config.register_total;
  limits.total_window_seconds = config.register_total_window_seconds;
  return limits;
}

}  // namespace

std::shared_ptr<spdlog::logger> make_console_logger(const std::string& name, const std::string& level) {
  // The _mt sink locks internally, which is needed because io threads and worker jobs log at the
  // same time.
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  auto log = std::make_shared<spdlog::logger>(name, sink);
  log->set_level(spdlog::level::from_str(level));
  // Warnings and errors are flushed at once; lower levels may sit in a buffer until then or until
  // stop() flushes.
  log->flush_on(spdlog::level::warn);
  return log;
}

// Members are initialised in the order the header declares them, not in the order listed here.
// context_ is built from the storage, online list, rooms, verifier and limits, so those must stay
// declared above it, and the services below it. The configured clock offset goes into the default
// clock only; a clock passed in options is used as it is.
Server::Server(ServerConfig config, Options options)
    : config_(checked(std::move(config))),
      log_(rate_limited(options.log ? options.log : make_console_logger("gostop-server", config_.log_level),
                        config_.log_lines_per_minute)),
      clock_(options.clock ? options.clock
                           : [offset = config_.clock_offset_seconds] { return system_seconds() + offset; }),
      storage_(options.storage ? std::move(options.storage) : std::make_unique<SqliteStorage>(config_.db_path, config_.busy_timeout_ms)),
      verifier_(options.verifier ? std::move(options.verifier)
                                 : std::make_unique<HttpAdultVerifier>(
                                       config_.verify_url, std::chrono::milliseconds(config_.verify_timeout_ms))),
      hasher_(config_.hash_cost),
      throttle_(throttle_limits(config_)),
      registrations_(registration_limits(config_)),
      online_(config_.max_sessions),
      pools_(config_.db_threads, config_.hash_threads, config_.remote_threads, config_.max_pending_jobs),
      context_{config_, *storage_, online_, rooms_, *verifier_, hasher_, throttle_, registrations_, log_, clock_},
      accounts_(context_),
      lobby_(context_),
      inventory_(context_),
      notices_(context_),
      shop_(context_, catalogue_for(config_)),
      limits_(context_),
      support_(context_),
      attendance_(context_),
      connections_(config_.max_connections, config_.max_connections_per_address),
      admin_(context_, [this](const std::string& text) { return broadcast_banner(text); }) {
  // tls_ stays empty when TLS is not offered, and transport_for and open_session both test for
  // that.
  if (tls_offered(config_)) tls_.emplace(make_tls_context(config_));
  if (config_.hash_cost == HashCost::Minimum) {
    log_->warn("password hashing runs at the minimum cost: for tests only, never in production");
  }
  if (config_.clock_offset_seconds != 0) {
    log_->warn("the server's clock runs {} s off the system clock: for tests only", config_.clock_offset_seconds);
  }
  if (!config_.adult_check) {
    log_->warn("the adult check is off: every account is trusted as adult (development only)");
  }
  seed_notices(*storage_);
  // The handler is empty, so a Ping is accepted and gets no answer from it.
  main_table_.add({net::Msg::Ping, "KeepAlive", false, std::nullopt, [](const std::shared_ptr<Session>&, const ClientMessage&) {}});
  accounts_.add_handlers(main_table_);
  lobby_.add_handlers(main_table_);
  inventory_.add_handlers(main_table_);
  notices_.add_handlers(main_table_);
  shop_.add_handlers(main_table_);
  limits_.add_handlers(main_table_);
  support_.add_handlers(main_table_);
  attendance_.add_handlers(main_table_);
  room_service_ = std::make_unique<RoomService>(
      context_, options.room_settings ? *options.room_settings : room_settings_for(config_));
  room_service_->add_handlers(main_table_);
  // Comes after every service has added its handlers, because it works on the table they filled.
  close_money_requests_to_minors(main_table_);
}

Server::~Server() { stop(); }

// Builds the reply once and hands it to each online session. The result counts sessions it was
// handed to, not clients that received it.
int Server::broadcast_banner(const std::string& text) {
  const net::ServerReply banner = net::build_EmergencyBanner_reply({text});
  int sent = 0;
  for (const auto& session : online_.sessions()) {
    session->reply(banner);
    ++sent;
  }
  return sent;
}

// A Server runs once: started_ stays set after stop(), so a later start() returns without doing
// anything.
void Server::start() {
  if (started_) return;
  started_ = true;
  // Without this guard io_.run() would return, and its thread end, whenever no work was pending.
  work_.emplace(asio::make_work_guard(io_));
  trim_ = std::make_shared<MemoryTrim>(io_);
  main_listener_ = std::make_shared<Listener>(
      io_, config_.host, config_.port, [this](asio::ip::tcp::socket s) { accept_main(std::move(s)); }, log_, "main",
      spare_);
  port_ = main_listener_->port();
  gateway_listener_ = std::make_shared<Listener>(
      io_, config_.host, config_.gateway_port, [this](asio::ip::tcp::socket s) { accept_gateway(std::move(s)); }, log_,
      "gateway", spare_);
  gateway_port_ = gateway_listener_->port();

  // The gateway is given the port the main listener reports, so that listener must exist first.
  // The test group's host and port fall back separately: with an empty test_group_host,
  // test_group_port 0 and port_ 7000, the test target is public_host:7000, the same as the main
  // one.
  GatewayTargets targets;
  targets.main_host = config_.public_host;
  targets.main_port = port_;
  targets.test_host = config_.test_group_host.empty() ? config_.public_host : config_.test_group_host;
  targets.test_port = config_.test_group_port == 0 ? port_ : config_.test_group_port;
  gateway_table_ = make_gateway_table(targets, log_);

  admin_.start();
  main_listener_->start();
  gateway_listener_->start();
  for (int i = 0; i < config_.io_threads; ++i) {
    threads_.emplace_back([this] { io_.run(); });
  }
  log_->info("gateway listening on {}:{}, main server on {}:{} (handed out as {}:{}), database {}, TLS {}",
             config_.host, gateway_port_, config_.host, port_, config_.public_host, port_, config_.db_path,
             !tls_ ? "off" : config_.tls == TlsMode::On ? "for every peer" : "for every peer not on loopback");
}

// Must not be called from one of the io threads, since it joins them all. Returns at once when the
// server never started or was already stopped, so the destructor can call it in any state.
void Server::stop() {
  if (!started_ || stopped_) return;
  stopped_ = true;
  admin_.stop();
  if (main_listener_) main_listener_->stop();
  if (gateway_listener_) gateway_listener_->stop();
  if (trim_) trim_->stop();
  // Strong references are gathered under the lock and closed after it is released. Closing leads
  // to untrack(), which takes the same mutex and erases from the map being walked here.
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
  // The io threads keep running up to this point, so they can still carry out what the closing
  // sessions, rooms and jobs post. stop() then makes run() return even if handlers are left.
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
  threads_.clear();
  log_->info("server stopped");
  log_->flush();
}

void Server::track(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(sessions_mutex_);
  // The map holds a weak_ptr, so tracking does not keep a session alive.
  sessions_[session->serial()] = session;
}

void Server::untrack(const Session& session) {
  std::lock_guard lock(sessions_mutex_);
  sessions_.erase(session.serial());
}

Session::Transport Server::transport_for(const std::string& peer) const {
  switch (config_.tls) {
    case TlsMode::Off:
      return Session::Transport::plain;
    case TlsMode::On:
      return Session::Transport::tls;
    case TlsMode::Auto:
      break;
  }
  if (!is_loopback_host(peer)) return Session::Transport::tls;
  return tls_ ? Session::Transport::either : Session::Transport::plain;
}

void Server::open_session(asio::ip::tcp::socket socket, Session::Hooks hooks, Session::Limits limits,
                          const char* listener) {
  std::error_code ec;
  const auto endpoint = socket.remote_endpoint(ec);
  if (ec) return;  // already gone
  const std::string address = endpoint.address().to_string();
  // An admitted connection holds a place in the counter until release() is called for the same
  // address. The return above comes before admit(), so it has nothing to give back.
  switch (connections_.admit(address)) {
    case ConnectionCounter::Verdict::admitted:
      break;
    case ConnectionCounter::Verdict::total_full:
      log_->warn("{}: connection from {} refused: {} connections are open (max_connections)", listener, address,
                 config_.max_connections);
      socket.close(ec);
      return;
    case ConnectionCounter::Verdict::address_full:
      log_->warn("{}: connection from {} refused: {} connections from that address are open "
                 "(max_connections_per_address)",
                 listener, address, config_.max_connections_per_address);
      socket.close(ec);
      return;
  }
  // Wraps the caller's hook, which runs first, while the session is still tracked. The address is
  // captured as text so that release() gets exactly the string admit() counted, without asking a
  // closed socket for its peer.
  hooks.on_closed = [this, address, closed = std::move(hooks.on_closed)](const std::shared_ptr<Session>& s) {
    if (closed) closed(s);
    untrack(*s);
    connections_.release(address);
    if (trim_) trim_->note_closed();
  };
  // These two limits come from the config for both listeners and replace whatever the caller set;
  // the other limits pass through.
  limits.frame_deadline_seconds = config_.frame_deadline_seconds;
  limits.log_lines_per_minute = config_.session_log_lines_per_minute;
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(sessions_mutex_);
    serial = next_serial_++;
  }
  auto session = std::make_shared<Session>(std::move(socket), serial, std::move(hooks), limits, transport_for(address),
                                           Session::Shared{pools_, codecs_, tls_ ? &*tls_ : nullptr}, log_);
  log_->debug("session {}: {} connection from {}", serial, listener, address);
  // Tracked before it starts: a session that closed right away would otherwise be untracked first
  // and then leave a stale entry.
  track(session);
  session->start();
}

void Server::accept_main(asio::ip::tcp::socket socket) {
  Session::Hooks hooks;
  hooks.on_message = [this](const std::shared_ptr<Session>& s, const ClientMessage& m) {
    dispatch_request(main_table_, s, m, *log_);
  };
  // The account is released from the online list before the room service hears of the close.
  hooks.on_closed = [this](const std::shared_ptr<Session>& s) {
    accounts_.on_session_closed(s);
    room_service_->on_session_closed(s);
  };
  open_session(std::move(socket), std::move(hooks), Session::Limits{}, "main");
}

// Gateway sessions see only gateway_table_ and bring no close hook of their own, so on closing
// only the shared steps of open_session run. Their replies go out uncompressed, and the idle
// timeout is 30 seconds instead of the Session default.
void Server::accept_gateway(asio::ip::tcp::socket socket) {
  Session::Hooks hooks;
  hooks.on_message = [this](const std::shared_ptr<Session>& s, const ClientMessage& m) {
    dispatch_request(gateway_table_, s, m, *log_);
  };
  Session::Limits limits;
  limits.compress_replies = false;
  limits.idle_timeout_seconds = 30;
  open_session(std::move(socket), std::move(hooks), limits, "gateway");
}

}  // namespace gostop::server
