// The rooms and matches of the main server: the request handlers of room entry, seating, leaving and
// every match message, the room directory, and the threads the rooms run on (an io_context whose
// strands and timers carry the rooms, and a worker pool for their database work). Plugged into a
// server with add_handlers() and on_session_closed(); stop() before the storage goes.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "server/net/handler_table.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_settings.h"
#include "server/services/service_context.h"

namespace gostop::server {

class RoomService {
 public:
  // Starts the rooms' threads; throws std::runtime_error on a bad setting.
  RoomService(ServiceContext& ctx, RoomSettings settings);
  ~RoomService();
  RoomService(const RoomService&) = delete;
  RoomService& operator=(const RoomService&) = delete;

  // Adds the room and match handlers to the main server's table.
  void add_handlers(HandlerTable& table);
  // A connection has closed: its player's room learns it at once (rooms also look for closed
  // connections on their own every few hundred milliseconds).
  void on_session_closed(const std::shared_ptr<Session>& session);
  // Voids running games, lets database work finish and joins the threads. Idempotent. Settlements
  // still pending stay in the outbox's journal for the next start.
  void stop();

  RoomDirectory& directory() { return directory_; }
  SettlementOutbox& outbox() { return outbox_; }
  const RoomSettings& settings() const { return settings_; }

 private:
  void on_entry_stay(const std::shared_ptr<Session>& session, const ClientMessage& message);
  // The play limits' step of a room entry (on a worker): answers the refusal and returns true when a
  // ban, today's losses or today's play time keep the account out.
  bool refuse_limited_entry(Session& session, std::int64_t account);
  void on_user_money(const std::shared_ptr<Session>& session, const ClientMessage& message);
  std::shared_ptr<Room> room_for(const Session& session, const char* what);
  // Tries the outbox's pending settlements on a worker every settlement_retry_ms.
  void retry_settlements();

  ServiceContext& ctx_;
  RoomSettings settings_;
  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  asio::thread_pool workers_;
  asio::steady_timer retry_timer_;
  std::atomic<bool> retrying_{false};
  SettlementOutbox outbox_;
  RoomDirectory directory_;
  RoomContext room_ctx_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
  bool stopped_ = false;
};

// The room settings a server's configuration implies: its "rooms" section and its seed.
RoomSettings room_settings_for(const ServerConfig& config);

}  // namespace gostop::server
