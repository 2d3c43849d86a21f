#include "match/rooms/room_table.h"

namespace gostop::match {

namespace {

// The entry limits keep a hundred points of stake as the least money a player brings to a table, so a
// single ordinary game cannot take everything at once, and each capped room's maximum (ten thousand
// points) overlaps the next rooms' minimums, so every amount from 100,000 upwards opens at least one room.
constexpr std::int64_t kMinPoints = 100;
constexpr std::int64_t kMaxPoints = 10'000;

constexpr RoomType capped(int type, std::int64_t stake) {
  return RoomType{type, stake, stake * kMinPoints, stake * kMaxPoints, EntryRule::WithinRange};
}

constexpr RoomType open_ended(int type, std::int64_t stake) {
  return RoomType{type, stake, stake * kMinPoints, kNoUpperLimit, EntryRule::AtLeastMinimum};
}

constexpr std::array<RoomType, kRoomTypeCount> kRooms = {
    open_ended(1, 20'000),     // room 1 is the 20,000 room, not the smallest stake
    capped(2, 1'000),
    capped(3, 3'000),
    capped(4, 5'000),
    capped(5, 10'000),
    capped(6, 30'000),
    capped(7, 50'000),
    capped(8, 100'000),
    capped(9, 300'000),
    capped(10, 500'000),
    capped(11, 1'000'000),
    open_ended(12, 3'000'000),
    open_ended(13, 5'000'000),
    open_ended(14, 10'000'000),
};

}  // namespace

const std::array<RoomType, kRoomTypeCount>& room_types() { return kRooms; }

std::optional<RoomType> room_type(int type) {
  if (type < 1 || type > kRoomTypeCount) return std::nullopt;
  return kRooms[static_cast<std::size_t>(type - 1)];
}

std::optional<std::int64_t> stake_for_room(int type) {
  auto room = room_type(type);
  if (!room) return std::nullopt;
  return room->stake;
}

bool can_enter_room(int type, std::int64_t money) {
  auto room = room_type(type);
  if (!room) return false;
  if (money < room->min_money) return false;
  if (room->rule == EntryRule::AtLeastMinimum) return true;
  return money <= room->max_money;
}

}  // namespace gostop::match
