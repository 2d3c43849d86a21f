// The lobby's room state: the bot chooses from it, the rows draw it.
#include "lobby/rooms/lobby_rooms.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lobby/rooms/room_info.h"
#include "platform/ui/node.h"

namespace gostop::lobby {
namespace {

TEST(LobbyRooms, OffersTheRoomsWhereAPlayerWaitsAndTheMoneyAllows) {
  LobbyRooms rooms;
  rooms.set_waiting({"1", "1", "1", "0", "1", "1"});
  EXPECT_TRUE(rooms.open_waiting_types().empty());  // no money answer yet: no row is set up
  rooms.set_money(1'000'000);
  // Room 1 needs 2,000,000 and room 6 3,000,000; room 4 has nobody waiting.
  EXPECT_EQ(rooms.open_waiting_types(), (std::vector<int>{2, 3, 5}));
  rooms.set_waiting({"0"});  // rows past the fields keep their marks
  EXPECT_EQ(rooms.open_waiting_types(), (std::vector<int>{2, 3, 5}));
  rooms.set_waiting({"0", "", "0"});  // only "0" is a no
  EXPECT_EQ(rooms.open_waiting_types(), (std::vector<int>{2, 5}));
  rooms.set_money(0);
  EXPECT_TRUE(rooms.open_waiting_types().empty());
  ASSERT_EQ(rooms.rows().size(), 14U);
  EXPECT_EQ(rooms.rows()[13].type, 14);
}

TEST(LobbyRooms, OpenRoomsAreTheRowsShownUnlocked) {
  for (const std::int64_t money : {std::int64_t{0}, std::int64_t{99'999}, std::int64_t{100'000}, std::int64_t{1'000'000},
                                   std::int64_t{2'000'000}, std::int64_t{10'000'000}, std::int64_t{10'000'001},
                                   std::int64_t{1'000'000'000}, std::int64_t{20'000'000'000},
                                   std::numeric_limits<std::int64_t>::max()}) {
    LobbyRooms rooms;
    rooms.set_money(money);
    platform::Node parent("RoomList");
    for (std::size_t i = 0; i < rooms.rows().size(); ++i) {
      RoomInfo row(parent, static_cast<int>(i), [money] { return std::to_string(money); }, {});
      row.Init(static_cast<int>(i) + 1);
      EXPECT_EQ(rooms.rows()[i].open, row.enterable()) << "room " << i + 1 << " with " << money;
    }
  }
}

}  // namespace
}  // namespace gostop::lobby
