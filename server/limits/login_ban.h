// The login's ban step: a player who banned themself from play is refused at login, after the
// password check, with the last day of the ban. Blocking; throws StorageError when the database fails.
#pragma once

#include <cstdint>

#include "server/net/session.h"
#include "server/services/service_context.h"

namespace gostop::server::limits {

// Answers the login with result 22 and the ban's last day and returns true while a ban holds.
bool refuse_banned_login(ServiceContext& ctx, Session& session, std::int64_t account_id);

}  // namespace gostop::server::limits
