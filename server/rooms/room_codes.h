// The result codes the room and match messages answer with (the messages themselves are named by
// net::Msg from the command table).
#pragma once

#include <cstdint>

namespace gostop::server::room_codes {

inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kRefused = 1;           // a request the room does not accept now
inline constexpr std::uint8_t kNotEnoughMoney = 1;    // RoomEntryStay
inline constexpr std::uint8_t kServerFull = 2;        // RoomEntryStay
inline constexpr std::uint8_t kSlotTaken = 1;         // SelectSunCard
inline constexpr std::uint8_t kAlreadyPicked = 2;     // SelectSunCard
inline constexpr std::uint8_t kSettlementPending = 3;  // ResultMoney: the game's settlement is not in the ledger yet
inline constexpr std::uint8_t kDatabase = 250;

// UserOut kinds of the RoomOut reply.
inline constexpr int kUserLeft = 0;
inline constexpr int kExitReserved = 1;
inline constexpr int kExitWithdrawn = 2;

}  // namespace gostop::server::room_codes
