/*
 * Seats accounts in rooms by type and forgets them when they leave. place() takes the front room
 * of the type's waiting list and opens a new one only when that list is empty; left() puts a room
 * with one player remaining at the back of the list and erases an empty one. Both change the list
 * through set_waiting, so a room is listed exactly while it has one member. The public methods
 * lock mutex_ themselves and must not call each other.
 */
#include "server/rooms/room_directory.h"

#include <algorithm>

namespace gostop::server {

RoomDirectory::RoomDirectory(RoomBoard& board, int max_rooms, Factory factory)
    : board_(board), max_rooms_(max_rooms), factory_(std::move(factory)) {}

// The caller holds mutex_. The list is checked first, so a repeated call leaves the board's count
// alone.
void RoomDirectory::set_waiting(int number, Record& record, bool waiting) {
  auto& list = waiting_[record.type];
  const auto it = std::find(list.begin(), list.end(), number);
  const bool listed = it != list.end();
  if (waiting && !listed) {
    list.push_back(number);
    board_.add_waiting(record.type);
  } else if (!waiting && listed) {
    list.erase(it);
    board_.remove_waiting(record.type);
  }
}

RoomDirectory::Placement RoomDirectory::place(std::int64_t account, int type) {
  std::lock_guard lock(mutex_);
  Placement out;
  if (accounts_.contains(account)) {
    out.kind = Placement::Kind::already_seated;
    return out;
  }
  auto& list = waiting_[type];
  if (!list.empty()) {
    const int number = list.front();
    Record& record = rooms_.at(number);
    set_waiting(number, record, false);
    record.members = 2;
    accounts_[account] = number;
    out.kind = Placement::Kind::joined;
    out.room = record.room;
    return out;
  }
  // The limit stops new rooms only: a full server still fills rooms that wait for a second player.
  if (static_cast<int>(rooms_.size()) >= max_rooms_) {
    out.kind = Placement::Kind::full;
    return out;
  }
  const int number = next_number_++;
  Record record{factory_(number, type), type, 1};
  auto& stored = rooms_.emplace(number, std::move(record)).first->second;
  set_waiting(number, stored, true);
  accounts_[account] = number;
  out.kind = Placement::Kind::created;
  out.room = stored.room;
  return out;
}

void RoomDirectory::left(std::int64_t account, int room_number) {
  std::lock_guard lock(mutex_);
  auto a = accounts_.find(account);
  // A late report about an old room must not unseat an account that sits in another one by now.
  if (a == accounts_.end() || a->second != room_number) return;
  accounts_.erase(a);
  auto r = rooms_.find(room_number);
  if (r == rooms_.end()) return;
  Record& record = r->second;
  record.members = std::max(0, record.members - 1);
  if (record.members == 1) {
    set_waiting(room_number, record, true);
  } else if (record.members == 0) {
    // Delisted before the erase, or place() would look up a room that is gone.
    set_waiting(room_number, record, false);
    rooms_.erase(r);
  }
}

std::shared_ptr<Room> RoomDirectory::room_of(std::int64_t account) {
  std::lock_guard lock(mutex_);
  auto a = accounts_.find(account);
  if (a == accounts_.end()) return nullptr;
  auto r = rooms_.find(a->second);
  return r == rooms_.end() ? nullptr : r->second.room;
}

int RoomDirectory::room_number_of(std::int64_t account) {
  std::lock_guard lock(mutex_);
  auto a = accounts_.find(account);
  return a == accounts_.end() ? 0 : a->second;
}

std::size_t RoomDirectory::room_count() {
  std::lock_guard lock(mutex_);
  return rooms_.size();
}

std::vector<std::shared_ptr<Room>> RoomDirectory::all_rooms() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Room>> out;
  for (auto& [number, record] : rooms_) out.push_back(record.room);
  return out;
}

}  // namespace gostop::server
