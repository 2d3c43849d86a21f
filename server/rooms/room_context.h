// What every room works with: the executors (strands and timers on the rooms' io_context, database
// work on the rooms' worker pool), the storage and the settlement outbox, the online accounts, the directory, the settings, the
// log, the clock and the key prefix that keeps ledger keys unique across server runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <asio.hpp>
#include <spdlog/logger.h>

#include "server/accounts/online_accounts.h"
#include "server/game/settlement_outbox.h"
#include "server/rooms/room_settings.h"
#include "server/storage/storage.h"

namespace gostop::server {

class RoomDirectory;

struct RoomContext {
  asio::io_context& io;
  asio::thread_pool& workers;
  Storage& storage;
  SettlementOutbox& outbox;
  OnlineAccounts& online;
  RoomDirectory& directory;
  const RoomSettings& settings;
  std::shared_ptr<spdlog::logger> log;
  std::function<std::int64_t()> now;  // seconds since the epoch
  std::string instance;               // this server run's id, part of every ledger key
};

}  // namespace gostop::server
