// Room entry over loopback: waiting, pairing, seating messages, the money limits and the capacity,
// room info marks, leaving before a game and during one.
#include <gtest/gtest.h>

#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/room_requests.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"

namespace gostop::server::testing {
namespace {

class RoomEntry : public RoomsFixture {};

TEST_F(RoomEntry, TheSecondPlayerIsSeatedWithTheOneWhoWaited) {
  start_rooms();
  auto a = player("alice", 1'000'000);
  auto b = player("bob", 1'000'000);
  a->enter(2);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  EXPECT_EQ(a->received["150000"], 1);
  EXPECT_TRUE(server->rooms().waiting()[1]) << "room type 2 shows a waiting player";
  // The waiting player's own details answer its RoomUserInfo.
  ASSERT_TRUE(run({a.get()}, [&] { return a->money.contains(a->id()); }));
  EXPECT_EQ(a->money[a->id()], 1'000'000);

  b->enter(2);
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["200500"] == 1 && b->received["200500"] == 1; }));
  EXPECT_EQ(b->room_no, a->room_no);
  EXPECT_EQ(a->received["151000"], 1);
  EXPECT_EQ(b->received["151000"], 1);
  EXPECT_EQ(a->seat, 1);
  EXPECT_EQ(b->seat, 2);
  EXPECT_EQ(a->opponent, b->id());
  EXPECT_EQ(b->opponent, a->id());
  EXPECT_FALSE(server->rooms().waiting()[1]);
  // The opponent's login id travels in field 2 of UserEntry; money is asked for and answered.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->money.contains(b->id()) && b->money.contains(a->id()); }));
}

TEST_F(RoomEntry, MoneyLimitsAndCapacityRefuseWithTheirCodes) {
  room_settings.max_rooms = 1;
  start_rooms();
  auto poor = player("poor", 99'999);  // room type 2 asks for 100,000
  auto rich = player("rich", 1'000'000'000);
  auto third = player("third", 1'000'000);
  struct Case {
    TableBot* bot;
    int type;
    std::uint8_t result;
  };
  rich->enter(1);  // opens the only room
  ASSERT_TRUE(run({rich.get()}, [&] { return !rich->room_no.empty(); }));
  const Case cases[] = {
      {poor.get(), 2, 1},     // below the minimum
      {rich.get(), 3, 2},     // already seated in a room
      {third.get(), 3, 2},    // no room left to open
      {third.get(), 15, 1},   // no such room type
      {third.get(), 0, 1},
  };
  for (const Case& c : cases) {
    auto reply = c.bot->client().call(net::req_RoomEntryStay(c.bot->id(), c.type));
    ASSERT_TRUE(reply) << c.bot->id() << " type " << c.type;
    EXPECT_EQ(reply->result, c.result) << "type " << c.type;
  }
  // A capped room refuses a player above its maximum: room type 2 takes at most 10,000,000.
  rich->client().send(net::req_RoomOut(rich->id(), rich->room_no));
  ASSERT_TRUE(run({rich.get()}, [&] { return rooms->directory().room_count() == 0; }));
  auto reply = rich->client().call(net::req_RoomEntryStay(rich->id(), 2));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 1);
}

TEST_F(RoomEntry, AWaitingPlayerWhoCancelsClosesTheRoomAndItsMark) {
  start_rooms();
  auto a = player("alice", 1'000'000);
  a->enter(5);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  EXPECT_TRUE(server->rooms().waiting()[4]);
  auto reply = a->client().call(net::req_RoomEntryCancel(a->id(), a->room_no));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 0);
  EXPECT_FALSE(server->rooms().waiting()[4]);
  EXPECT_EQ(rooms->directory().room_count(), 0u);
  // The next player to come opens a fresh room and waits.
  auto b = player("bob", 1'000'000);
  b->enter(5);
  ASSERT_TRUE(run({b.get()}, [&] { return !b->room_no.empty(); }));
  EXPECT_NE(b->room_no, a->room_no);
}

TEST_F(RoomEntry, LeavingBetweenGamesLetsTheOtherWaitAlone) {
  start_rooms();
  auto a = player("alice", 1'000'000);
  auto b = player("bob", 1'000'000);
  a->enter(2);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(2);
  b->silent = true;  // b never confirms: the room stays in its seating state
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["151000"] == 1 && b->received["151000"] >= 1; }));
  for (const auto& r : net::room_out_requests(b->id(), b->room_no)) b->client().send(r);
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return !a->user_outs.empty() && !b->user_outs.empty(); }));
  EXPECT_EQ(a->user_outs.back(), std::make_pair(b->id(), 0));
  EXPECT_EQ(b->user_outs.back(), std::make_pair(b->id(), 0));
  EXPECT_TRUE(server->rooms().waiting()[1]) << "alice waits alone again";
  EXPECT_EQ(rooms->directory().room_number_of(b->id()), 0);
}

}  // namespace
}  // namespace gostop::server::testing

namespace gostop::server::testing {
namespace {

TEST_F(RoomEntry, UserMoneyAnswersForThePlayersOfTheRoomOnly) {
  start_rooms();
  auto a = player("alice", 1'000'000);
  auto b = player("bob", 2'000'000);
  auto c = player("carol", 3'000'000);
  a->enter(2);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(2);
  // The players' own money questions after UserEntry are answered first.
  ASSERT_TRUE(run({a.get(), b.get(), c.get()}, [&] {
    return a->received["200500"] >= 1 && a->received["110500"] >= 3 && b->received["110500"] >= 2;
  }));
  struct Case {
    TableBot* asker;
    std::int64_t asked;
    std::uint8_t result;
    std::int64_t money;
  };
  const Case cases[] = {
      {a.get(), b->id(), 0, 2'000'000},  // the opponent
      {a.get(), a->id(), 0, 1'000'000},  // oneself
      {a.get(), c->id(), 1, 0},          // a player of no room of hers
      {c.get(), a->id(), 1, 0},          // from outside the room
      {c.get(), c->id(), 0, 3'000'000},  // oneself, outside any room
  };
  for (const Case& k : cases) {
    auto reply = k.asker->client().call(net::req_UserMoney(k.asker->id(), k.asked));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, k.result) << k.asker->id() << " asks " << k.asked;
    if (k.result == 0) {
      ASSERT_EQ(reply->fields.size(), 2u);
      EXPECT_EQ(reply->fields[0], std::to_string(k.asked));
      EXPECT_EQ(reply->fields[1], std::to_string(k.money));
    }
  }
}

}  // namespace
}  // namespace gostop::server::testing
