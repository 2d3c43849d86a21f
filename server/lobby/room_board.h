// The waiting mark of each of the fourteen room types as the lobby's room-info reply shows it: set by
// the rooms when a player starts or stops waiting alone. Thread-safe.
#pragma once

#include <array>
#include <mutex>

#include "match/rooms/room_table.h"

namespace gostop::server {

class RoomBoard {
 public:
  // Counts players waiting in rooms of `type`; out-of-range types are ignored.
  void add_waiting(int type);
  void remove_waiting(int type);
  std::array<bool, match::kRoomTypeCount> waiting();

 private:
  std::mutex mutex_;
  std::array<int, match::kRoomTypeCount> waiting_{};
};

}  // namespace gostop::server
