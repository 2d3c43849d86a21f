// The game server: owns the settings, the storage, the worker pools, the services, one Asio
// io_context with its threads, and both listeners (gateway and main). Several Server objects can run
// in one process (tests do).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <asio.hpp>
#include <asio/ssl/context.hpp>
#include <spdlog/logger.h>

#include "server/accounts/login_throttle.h"
#include "server/admin/admin_endpoint.h"
#include "server/accounts/online_accounts.h"
#include "server/accounts/password_hasher.h"
#include "server/accounts/registration_limit.h"
#include "server/config/server_config.h"
#include "server/lobby/room_board.h"
#include "server/net/codec_pool.h"
#include "server/net/connection_counter.h"
#include "server/net/handler_table.h"
#include "server/net/listener.h"
#include "server/net/memory_trim.h"
#include "server/net/session.h"
#include "server/net/spare_descriptor.h"
#include "server/rooms/room_service.h"
#include "server/services/account_service.h"
#include "server/services/attendance_service.h"
#include "server/services/inventory_service.h"
#include "server/limits/limit_service.h"
#include "server/services/lobby_service.h"
#include "server/services/notice_service.h"
#include "server/services/service_context.h"
#include "server/services/shop/shop_service.h"
#include "server/services/support_service.h"
#include "server/storage/storage.h"
#include "server/verify/adult_verifier.h"
#include "server/work/job_pools.h"

namespace gostop::server {

class Server {
 public:
  struct Options {
    std::shared_ptr<spdlog::logger> log;              // default: a colour logger on stderr
    std::function<std::int64_t()> clock;              // default: the system clock in seconds
    std::unique_ptr<AdultVerifier> verifier;          // default: HTTP to config.verify_url
    std::unique_ptr<Storage> storage;                 // default: SQLite at config.db_path
    std::optional<RoomSettings> room_settings;        // default: room_settings_for(config)
  };

  // Opens the storage and builds the services; throws on a bad setting or an unusable database.
  explicit Server(ServerConfig config, Options options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds both listeners and starts the threads; throws std::system_error when a port is taken.
  void start();
  // Stops accepting, closes every connection, lets queued work finish, joins the threads. Idempotent.
  void stop();

  std::uint16_t gateway_port() const { return gateway_port_; }
  std::uint16_t port() const { return port_; }
  // The admin endpoint's port; 0 while it is off (no admin token set).
  std::uint16_t admin_port() const { return admin_.port(); }
  // Sends the emergency banner to every logged-in player; how many it was sent to.
  int broadcast_banner(const std::string& text);
  const ServerConfig& config() const { return config_; }
  Storage& storage() { return *storage_; }
  OnlineAccounts& online() { return online_; }
  RoomBoard& rooms() { return rooms_; }
  spdlog::logger& log() { return *log_; }
  // The main server's handlers; more may be added before start().
  HandlerTable& handlers() { return main_table_; }
  ServiceContext& context() { return context_; }
  // The rooms and matches (their handlers are in handlers()).
  RoomService& room_service() { return *room_service_; }

 private:
  void accept_main(asio::ip::tcp::socket socket);
  void accept_gateway(asio::ip::tcp::socket socket);
  // Admits the connection against the caps and starts its session; a refused connection is closed.
  void open_session(asio::ip::tcp::socket socket, Session::Hooks hooks, Session::Limits limits, const char* listener);
  Session::Transport transport_for(const std::string& peer) const;
  void track(const std::shared_ptr<Session>& session);
  void untrack(const Session& session);

  ServerConfig config_;
  std::shared_ptr<spdlog::logger> log_;
  std::function<std::int64_t()> clock_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<AdultVerifier> verifier_;
  PasswordHasher hasher_;
  LoginThrottle throttle_;
  RegistrationLimit registrations_;
  OnlineAccounts online_;
  RoomBoard rooms_;
  JobPools pools_;
  ServiceContext context_;
  AccountService accounts_;
  LobbyService lobby_;
  InventoryService inventory_;
  NoticeService notices_;
  ShopService shop_;
  LimitService limits_;
  SupportService support_;
  AttendanceService attendance_;
  HandlerTable main_table_;
  HandlerTable gateway_table_;
  SpareDescriptor spare_;
  CodecPool codecs_;
  ConnectionCounter connections_;
  std::optional<asio::ssl::context> tls_;  // set when the listeners offer TLS

  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::shared_ptr<Listener> main_listener_;
  std::shared_ptr<Listener> gateway_listener_;
  std::shared_ptr<MemoryTrim> trim_;
  std::vector<std::thread> threads_;
  AdminEndpoint admin_;
  std::uint16_t gateway_port_ = 0;
  std::uint16_t port_ = 0;

  std::mutex sessions_mutex_;
  std::map<std::uint64_t, std::weak_ptr<Session>> sessions_;
  std::uint64_t next_serial_ = 1;
  bool started_ = false;
  bool stopped_ = false;
  // Last, so that it goes first: its rooms hold connections that live on io_.
  std::unique_ptr<RoomService> room_service_;
};

// A logger writing to stderr in colour, not registered anywhere global.
std::shared_ptr<spdlog::logger> make_console_logger(const std::string& name, const std::string& level);

}  // namespace gostop::server
