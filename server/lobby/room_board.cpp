/*
 * Counts what waits for each room type under one lock, type 1 at index 0, and reports which counts
 * are above zero; a type out of range is ignored.
 */
#include "server/lobby/room_board.h"

namespace gostop::server {

void RoomBoard::add_waiting(int type) {
  if (type < 1 || type > match::kRoomTypeCount) return;
  std::lock_guard lock(mutex_);
  ++waiting_[static_cast<std::size_t>(type - 1)];
}

void RoomBoard::remove_waiting(int type) {
  if (type < 1 || type > match::kRoomTypeCount) return;
  std::lock_guard lock(mutex_);
  auto& n = waiting_[static_cast<std::size_t>(type - 1)];
  // A surplus removal leaves 0, so the next add shows at once.
  if (n > 0) --n;
}

std::array<bool, match::kRoomTypeCount> RoomBoard::waiting() {
  std::lock_guard lock(mutex_);
  std::array<bool, match::kRoomTypeCount> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = waiting_[i] > 0;
  return out;
}

}  // namespace gostop::server
