// The limit checks of the login and the room entry, reading the account's limits and today's play
// from the storage. Blocking (called from a worker); throws StorageError when the database fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/limits/play_limits.h"
#include "server/storage/storage.h"

namespace gostop::server::limits {

// Today's money and play time of the account.
DayPlay day_play(Storage& storage, std::int64_t account_id, std::int64_t now, int offset_hours);

// The last day of the account's ban in force at `now`, if any.
std::optional<std::string> login_ban(Storage& storage, std::int64_t account_id, std::int64_t now, int offset_hours);

// Why the account may not enter a room at `now`, if it may not.
std::optional<Refusal> room_entry_refusal(Storage& storage, std::int64_t account_id, std::int64_t now,
                                          int offset_hours);

}  // namespace gostop::server::limits
