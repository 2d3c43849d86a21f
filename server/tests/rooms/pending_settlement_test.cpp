// A game that ends while the database cannot be written: its players are told the result is pending,
// the room deals no next game, and once the database works again (in the same run or after a restart)
// the game is paid exactly once and play goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/codec/requests/room_requests.h"
#include "server/game/settlement.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"

namespace gostop::server::testing {
namespace {

class PendingSettlement : public RoomsFixture {
 protected:
  // Seats two players and lets them play until the first game has ended with the writes failing.
  void first_game_ends_unwritten() {
    a = player("alice", 5'000'000, 31);
    b = player("bob", 5'000'000, 32);
    alice = a->id();
    bob = b->id();
    failing->fail_writes = true;
    a->enter(5);
    ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
    b->enter(5);
    ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && b->games_finished >= 1; }, 30));
    ASSERT_NE(a->last_winner, 0) << "the seeded first game must have a winner";
    ASSERT_TRUE(run({a.get(), b.get()}, [&] {
      return a->last_result["205000"] == codes_pending && b->last_result["205000"] == codes_pending;
    }, 10)) << "both players hear that the result is pending";
  }
  int game_entries(std::int64_t id) {
    const auto ledger = server->storage().ledger(id);
    return static_cast<int>(
        std::count_if(ledger.begin(), ledger.end(), [](const LedgerEntry& e) { return e.kind == kLedgerGame; }));
  }
  std::int64_t total() { return money_of(alice) + money_of(bob) + server->storage().house_total(); }

  static constexpr int codes_pending = 3;
  std::unique_ptr<TableBot> a, b;
  std::int64_t alice = 0, bob = 0;
};

TEST_F(PendingSettlement, IsPaidOnceWhenTheDatabaseWorksAgainAndNoGameIsDealtMeanwhile) {
  start_rooms(true);
  first_game_ends_unwritten();
  // The outbox keeps trying (every 50 ms here) while the room waits.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return failing->refused >= 10; }, 10));
  EXPECT_EQ(a->received["200500"], 1) << "no next game starts while the last one is unsettled";
  EXPECT_EQ(a->deals, 1);
  EXPECT_EQ(game_entries(alice) + game_entries(bob), 0);
  EXPECT_EQ(rooms->outbox().pending(), 1u);
  failing->fail_writes = false;
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->last_result["205000"] == 0 && a->deals >= 2; }, 20))
      << "the final result follows the settlement, then the next game";
  EXPECT_EQ(game_entries(alice), 1);
  EXPECT_EQ(game_entries(bob), 1);
  EXPECT_EQ(rooms->outbox().pending(), 0u);
  EXPECT_EQ(total(), 10'000'000);
  EXPECT_GT(server->storage().house_total(), 0);
}

TEST_F(PendingSettlement, SurvivesARestartAndIsPaidOnce) {
  start_rooms(true);
  first_game_ends_unwritten();
  const std::int64_t winner = a->last_winner;
  const std::int64_t before = money_of(winner);
  a.reset();
  b.reset();
  restart_rooms();
  // The new run finds the settlement in the journal and puts it in the ledger.
  ASSERT_TRUE(run({}, [&] { return rooms->outbox().pending() == 0 && game_entries(alice) == 1; }, 10));
  EXPECT_EQ(game_entries(bob), 1);
  EXPECT_GT(money_of(winner), before);
  EXPECT_EQ(total(), 10'000'000);
  const std::int64_t paid = money_of(winner);
  restart_rooms();
  ASSERT_TRUE(run({}, [&] { return rooms->outbox().pending() == 0; }, 5));
  EXPECT_EQ(game_entries(alice), 1) << "a further start pays nothing again";
  EXPECT_EQ(money_of(winner), paid);
}

TEST_F(PendingSettlement, APlayerWhoLeavesDoesNotStopTheSettlementOrTheNextPairingsWait) {
  start_rooms(true);
  auto c = player("carol", 5'000'000, 33);  // before the writes fail: her money is set through the ledger
  first_game_ends_unwritten();
  b->client().send(net::req_RoomOut(bob, b->room_no));
  ASSERT_TRUE(run({a.get(), b.get()}, [&] {
    return std::find(a->user_outs.begin(), a->user_outs.end(), std::make_pair(bob, 0)) != a->user_outs.end();
  }, 5));
  c->enter(5);
  ASSERT_TRUE(run({a.get(), c.get()}, [&] { return c->received["151000"] >= 1 && failing->refused >= 20; }, 10));
  EXPECT_EQ(c->received["200500"], 0) << "the new pairing waits for the last game's settlement";
  failing->fail_writes = false;
  ASSERT_TRUE(run({a.get(), c.get()}, [&] { return c->deals >= 1; }, 20));
  EXPECT_EQ(game_entries(alice), 1);
  EXPECT_EQ(game_entries(bob), 1);
}

}  // namespace
}  // namespace gostop::server::testing
