// The lobby's state of its rooms, apart from the rows that draw it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gostop::lobby {

// LobbyRooms: for each room row, the room type it shows (0 until the first money answer sets the rows
// up), whether a player waits there (the room-info answer) and whether the player's money opens it (the
// entry rule of the room table the server also uses). The rows show this state; the bot chooses from it.
class LobbyRooms {
 public:
  struct Room {
    int type = 0;
    bool waiting = false;
    bool open = false;
  };

  LobbyRooms();

  // The rows set up for the player's money: row i shows room type i + 1, open when the money allows it.
  void set_money(std::int64_t money);
  // The room-info answer: field i sets row i's waiting mark (every text but "0" is a yes); rows past the
  // fields keep theirs.
  void set_waiting(const std::vector<std::string>& fields);

  const std::vector<Room>& rows() const { return rows_; }
  // The room types where a player waits and the money allows entry, in row order.
  std::vector<int> open_waiting_types() const;

 private:
  std::vector<Room> rows_;
};

}  // namespace gostop::lobby
