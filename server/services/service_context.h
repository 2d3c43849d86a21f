// What every request service of the server works with: the settings, the storage, the accounts that
// are online, the rooms' waiting marks, the verification service, the password hasher, the login
// throttle, the registration limit, the log and the clock. One ServiceContext belongs to one Server
// and is passed by reference.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <spdlog/logger.h>

#include "server/accounts/login_throttle.h"
#include "server/accounts/online_accounts.h"
#include "server/accounts/password_hasher.h"
#include "server/accounts/registration_limit.h"
#include "server/config/server_config.h"
#include "server/lobby/room_board.h"
#include "server/net/session.h"
#include "server/storage/storage.h"
#include "server/verify/adult_verifier.h"

namespace gostop::server {

struct ServiceContext {
  const ServerConfig& config;
  Storage& storage;
  OnlineAccounts& online;
  RoomBoard& rooms;
  AdultVerifier& verifier;
  const PasswordHasher& hasher;
  LoginThrottle& throttle;
  RegistrationLimit& registrations;
  std::shared_ptr<spdlog::logger> log;
  std::function<std::int64_t()> now;  // seconds since the epoch
};

// Queues blocking work for a session. A StorageError or any other exception escaping `job` is logged
// and answered with result 250 on `code`, as is a full queue.
void run_job(ServiceContext& ctx, const std::shared_ptr<Session>& session, Session::Pool pool, net::Msg code,
             std::function<void()> job);

// A fresh random operation id (32 hex digits) for ledger keys of requests that carry none.
std::string random_operation_id();

// The calendar day "YYYY-MM-DD" of `now` at `offset_hours` from UTC.
std::string day_key(std::int64_t now, int offset_hours);

// A text made safe for one reply field: "|" would split it, so it becomes the full-width bar.
std::string field_text(std::string_view text);

}  // namespace gostop::server
