// The fourteen stake rooms: the stake (money per point) of each room type and the money a player must
// hold to enter it. The lobby of the client locks the rooms it shows from this table and the server
// refuses entries from the same table, so both always agree.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace gostop::match {

inline constexpr int kRoomTypeCount = 14;
inline constexpr std::int64_t kNoUpperLimit = -1;

// How the money of a player is compared with a room's limits.
enum class EntryRule {
  AtLeastMinimum,  // money >= minimum
  WithinRange,     // minimum <= money <= maximum
};

// One room type.
struct RoomType {
  int type = 0;                 // 1..14, also the room's row in the lobby
  std::int64_t stake = 0;       // money per point (nPanMoney)
  std::int64_t min_money = 0;   // the least money that may enter
  std::int64_t max_money = kNoUpperLimit;  // the most money that may enter (WithinRange rooms only)
  EntryRule rule = EntryRule::WithinRange;
};

// The whole table, in room-type order (index = type - 1).
const std::array<RoomType, kRoomTypeCount>& room_types();

// The room of a type, or nullopt for a type outside 1..14.
std::optional<RoomType> room_type(int type);

// The stake of a type; nullopt outside 1..14 (the caller keeps its current stake then).
std::optional<std::int64_t> stake_for_room(int type);

// Whether a player holding `money` may enter a room of this type. False for unknown types.
bool can_enter_room(int type, std::int64_t money);

}  // namespace gostop::match
