/*
 * Keeps one entry per room type and merges two separate answers into it, the player's money and
 * the waiting marks, each leaving the other's result alone.
 */
#include "lobby/rooms/lobby_rooms.h"

#include "app/text/text_convert.h"
#include "match/rooms/room_table.h"

namespace gostop::lobby {

LobbyRooms::LobbyRooms() : rows_(static_cast<std::size_t>(match::kRoomTypeCount)) {}

void LobbyRooms::set_money(std::int64_t money) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].type = static_cast<int>(i) + 1;
    rows_[i].open = match::can_enter_room(rows_[i].type, money);
  }
}

void LobbyRooms::set_waiting(const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size() && i < rows_.size(); ++i) rows_[i].waiting = app::ConvertBool(fields[i]);
}

std::vector<int> LobbyRooms::open_waiting_types() const {
  std::vector<int> out;
  for (const Room& r : rows_) {
    // Before the first set_money no row is open, so waiting marks alone list nothing.
    if (r.waiting && r.open) out.push_back(r.type);
  }
  return out;
}

}  // namespace gostop::lobby
