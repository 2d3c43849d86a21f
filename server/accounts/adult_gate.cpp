#include "server/accounts/adult_gate.h"

#include <cstdint>
#include <optional>

namespace gostop::server {

void close_money_requests_to_minors(HandlerTable& table) {
  using net::Msg;
  struct Gate {
    Msg message;
    std::optional<std::uint8_t> refusal;
  };
  static constexpr Gate kGates[] = {
      {Msg::RoomEntryStay, 1},               // 1: the entry is refused
      {Msg::ChangeGameMoney, 11},            // 11: abnormal request
      {Msg::FreeRefill, 1},                  // 1: no refill left for this account
      {Msg::InventoryItemGet, 11},           // 11: abnormal request
      {Msg::MoneySteal, std::nullopt},       // no refusal code besides 250: ignored
      {Msg::AttendanceCheck, 4},             // 4: not verified (the check-in pays money)
  };
  for (const auto& gate : kGates) table.require_adult(gate.message, gate.refusal);
}

}  // namespace gostop::server
