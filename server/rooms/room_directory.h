// Which rooms exist, who sits in which, and which rooms have one player waiting for an opponent, by
// room type. Pairing happens here under one lock, so two newcomers never take the same seat; the
// rooms report departures back. Keeps the lobby's waiting marks (RoomBoard) in step. Thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "server/lobby/room_board.h"

namespace gostop::server {

class Room;

class RoomDirectory {
 public:
  using Factory = std::function<std::shared_ptr<Room>(int number, int type)>;

  RoomDirectory(RoomBoard& board, int max_rooms, Factory factory);

  struct Placement {
    enum class Kind { joined, created, already_seated, full } kind = Kind::full;
    std::shared_ptr<Room> room;
  };
  // Seats the account with the player waiting longest in a room of `type`, or opens a new room for it
  // to wait in. The room is told by the caller (Room::join).
  Placement place(std::int64_t account, int type);
  // A room reports that the account has left it.
  void left(std::int64_t account, int room_number);

  std::shared_ptr<Room> room_of(std::int64_t account);
  // The room number of the account, or 0.
  int room_number_of(std::int64_t account);
  std::size_t room_count();
  std::vector<std::shared_ptr<Room>> all_rooms();

 private:
  struct Record {
    std::shared_ptr<Room> room;
    int type = 0;
    int members = 0;
  };
  void set_waiting(int number, Record& record, bool waiting);

  RoomBoard& board_;
  const int max_rooms_;
  Factory factory_;
  std::mutex mutex_;
  std::map<int, Record> rooms_;
  std::map<int, std::deque<int>> waiting_;  // by type: room numbers with one player, oldest first
  std::map<std::int64_t, int> accounts_;
  int next_number_ = 1;
};

}  // namespace gostop::server
