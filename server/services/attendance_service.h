// The attendance event: the 28-day calendar with the player's marks (180000) and the day's check-in
// (181000), which pays that calendar day's reward once through the ledger. The day turns at midnight
// of day_offset_hours from UTC, as the refills' day does.
#pragma once

#include <cstdint>
#include <vector>

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

// AttendanceCheck: the account has no adult verification while the check is on (answered by the
// adult gate, server/accounts/adult_gate.cpp, before the handler runs).
inline constexpr std::uint8_t kAttendanceNotVerified = 4;

class AttendanceService {
 public:
  explicit AttendanceService(ServiceContext& ctx);
  void add_handlers(HandlerTable& table);

 private:
  void on_info(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_check(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
  std::vector<std::int64_t> rewards_;  // the 28 days' rewards
};

}  // namespace gostop::server
