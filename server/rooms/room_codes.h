// The command codes of the room and match messages the server sends and receives, and the result codes
// it answers with.
#pragma once

#include <cstdint>

namespace gostop::server::room_codes {

inline constexpr const char* kUserMoney = "110500";
inline constexpr const char* kRoomEntryStay = "150000";
inline constexpr const char* kRoomEntry = "151000";
inline constexpr const char* kRoomEntryCancel = "152000";
inline constexpr const char* kRoomEntrySuc = "153000";
inline constexpr const char* kUserEntry = "153100";  // also the code of the RoomUserInfo request
inline constexpr const char* kRoomOut = "154000";
inline constexpr const char* kDisconnectUser = "155000";
inline constexpr const char* kMySeat = "200100";
inline constexpr const char* kSunCardSetting = "200500";
inline constexpr const char* kSelectSunCard = "200600";
inline constexpr const char* kSunCardResult = "200700";
inline constexpr const char* kDivideCard = "201000";
inline constexpr const char* kBoardCard4Card = "201200";
inline constexpr const char* kUserCard4Card = "201300";
inline constexpr const char* kSetMission = "201400";
inline constexpr const char* k4CardChoice = "201500";
inline constexpr const char* kSetTurn = "201600";  // also the code of the TurnEnd request
inline constexpr const char* kResultCard = "202000";
inline constexpr const char* kResultMoney = "205000";
inline constexpr const char* kPutCard = "210000";
inline constexpr const char* kPutCardSelect = "211000";
inline constexpr const char* kPutCardShake = "212000";
inline constexpr const char* k9CardMove = "213000";
inline constexpr const char* kGoStop = "214000";
inline constexpr const char* kNagari = "215000";
inline constexpr const char* kMoneySteal = "216000";

inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kRefused = 1;           // a request the room does not accept now
inline constexpr std::uint8_t kNotEnoughMoney = 1;    // RoomEntryStay
inline constexpr std::uint8_t kServerFull = 2;        // RoomEntryStay
inline constexpr std::uint8_t kSlotTaken = 1;         // SelectSunCard
inline constexpr std::uint8_t kAlreadyPicked = 2;     // SelectSunCard
inline constexpr std::uint8_t kDatabase = 250;

// UserOut kinds of the RoomOut reply.
inline constexpr int kUserLeft = 0;
inline constexpr int kExitReserved = 1;
inline constexpr int kExitWithdrawn = 2;

}  // namespace gostop::server::room_codes
