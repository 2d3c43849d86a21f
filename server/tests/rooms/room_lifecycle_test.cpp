// A room over several games: an exit reserved during a game takes effect at its end, a player who can
// no longer afford the room leaves it, and many rooms play at once without touching each other.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/rooms/room_table.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "net/codec/requests/room_requests.h"
#include "server/game/settlement.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"

namespace gostop::server::testing {
namespace {

// The user_outs of a bot hold one (account, kind) pair per exit notice it received. In these tests
// kind 1 follows a reserved exit, 2 its withdrawal and 0 the departure itself. The list is a
// history, so a match may be an old notice.
bool saw(const TableBot& bot, std::int64_t who, int kind) {
  return std::find(bot.user_outs.begin(), bot.user_outs.end(), std::make_pair(who, kind)) != bot.user_outs.end();
}

class RoomLifecycle : public RoomsFixture {};

// The same request works as a switch here: sent during a game it reserves the exit, sent again it
// withdraws it, and a third time reserves it once more. Each step waits until both bots have seen
// the notice, so no two switches overlap.
TEST_F(RoomLifecycle, AnExitReservedDuringAGameTakesEffectAtItsEnd) {
  start_rooms();
  auto a = player("alice", 5'000'000, 41);
  auto b = player("bob", 5'000'000, 42);
  a->enter(5);
  // Alice must hold a room before bob enters, which makes her the one who waits and bob the one
  // seated with her.
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(5);
  // Requiring games_finished to be 0 keeps the exit inside the first game; after the game's end
  // the same request would mean leaving at once.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["201600"] >= 1 && a->games_finished == 0; }));
  auto leave = [&] {
    for (const auto& r : net::room_out_requests(a->id(), a->room_no)) a->client().send(r);
  };
  leave();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return saw(*a, a->id(), 1) && saw(*b, a->id(), 1); }));
  leave();  // withdrawn
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return saw(*a, a->id(), 2) && saw(*b, a->id(), 2); }));
  leave();  // reserved again
  // The first reservation already left a (alice, 1) pair in the list, so saw() would be true
  // immediately. Counting two of them proves that the third request was handled.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] {
    return std::count(b->user_outs.begin(), b->user_outs.end(), std::make_pair(a->id(), 1)) == 2;
  }));
  EXPECT_FALSE(saw(*b, a->id(), 0)) << "nobody leaves while the game runs";
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return saw(*a, a->id(), 0) && saw(*b, a->id(), 0); }, 30));
  // Exactly one finished game shows that the reservation took effect at the end of the game it was
  // made in, before a second one could be played.
  EXPECT_EQ(a->games_finished, 1);
  EXPECT_EQ(rooms->directory().room_number_of(a->id()), 0);
  EXPECT_NE(rooms->directory().room_number_of(b->id()), 0);
  // The waiting marks are indexed by room type minus one, so type 5 is read at index 4.
  EXPECT_TRUE(server->rooms().waiting()[4]);
  // Game requests from the one who stays, now alone in the room, are refused and change nothing.
  const auto refused = b->refusals.size();
  // The first request names alice, who has gone, as the player to act for; the second is bob's
  // own. With the steal and the Stop that makes four requests, hence the wait for four more
  // refusals.
  b->client().send(net::req_PutCard(b->id(), a->id(), b->room_no, 1, 0, -1, -1, -1));
  b->client().send(net::req_PutCard(b->id(), b->id(), b->room_no, b->seat, 0, -1, -1, -1));
  b->client().send(net::req_MoneySteal(b->id(), b->room_no, 1, 50'000));
  b->client().send(net::req_GoStop(b->id(), b->id(), b->room_no, 0));
  ASSERT_TRUE(run({b.get()}, [&] { return b->refusals.size() >= refused + 4; }, 5));
  inspect(b->id(), [](const Room& room) { EXPECT_EQ(room.state(), Room::State::waiting); });
}

// Both players start with exactly the minimum, so a loss of any size puts the loser under it. A
// game without a winner reports last_winner 0 and the wait goes on through the next one.
TEST_F(RoomLifecycle, APlayerBelowTheRoomsMinimumAfterAGameLeavesIt) {
  start_rooms();
  const std::int64_t minimum = match::room_type(2)->min_money;
  auto a = player("alice", minimum, 43);
  auto b = player("bob", minimum, 44);
  a->enter(2);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(2);
  // The first game with a winner leaves its loser below the minimum.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && a->last_winner != 0; }, 60));
  const std::int64_t winner = a->last_winner;
  const std::int64_t loser = winner == a->id() ? b->id() : a->id();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return saw(*a, loser, 0) && saw(*b, loser, 0); }, 10));
  // The balance is read from the server's storage, not from what a bot was told, so this checks
  // the settlement as it was booked.
  EXPECT_LT(money_of(loser), minimum);
  EXPECT_EQ(rooms->directory().room_number_of(loser), 0);
  EXPECT_NE(rooms->directory().room_number_of(winner), 0);
}

// Eight pairs on seven kinds of table order would hide cross-talk, so three pairs share room type
// 5 while the other types have one pair each. All sixteen bots are pumped from this one thread.
TEST_F(RoomLifecycle, ManyRoomsPlayAtOnce) {
  start_rooms();
  struct Pair {
    std::unique_ptr<TableBot> first, second;
    int type;
  };
  std::vector<Pair> pairs;
  const int types[] = {2, 3, 4, 5, 5, 5, 6, 7};
  for (std::size_t i = 0; i < std::size(types); ++i) {
    // Twenty times the minimum leaves room for losses over several games. For type 2, with its
    // minimum of 100,000, each player gets 2,000,000 and the pair adds 4,000,000 to money_before.
    // The seeds run from 100 to 107 and from 200 to 207, so no two bots share one.
    const std::int64_t money = match::room_type(types[i])->min_money * 20;
    Pair p{player("p" + std::to_string(i) + "a", money, 100 + i), player("p" + std::to_string(i) + "b", money, 200 + i),
           types[i]};
    p.first->go_rate = 0.3;
    p.second->go_rate = 0.3;
    pairs.push_back(std::move(p));
  }
  std::vector<TableBot*> bots;
  // The two members of a Pair need not meet. Of the three type 5 players entering here, two may be
  // seated together and the third waits; the three who enter later then fill the remaining places.
  // The checks below therefore look up each bot's opponent by id.
  for (auto& p : pairs) {
    p.first->enter(p.type);
    bots.push_back(p.first.get());
  }
  ASSERT_TRUE(run(bots, [&] {
    return std::all_of(pairs.begin(), pairs.end(), [](const Pair& p) { return !p.first->room_no.empty(); });
  }));
  for (auto& p : pairs) {
    p.second->enter(p.type);
    bots.push_back(p.second.get());
  }
  ASSERT_TRUE(run(bots, [&] {
    return std::all_of(pairs.begin(), pairs.end(), [](const Pair& p) {
      return p.first->games_finished >= 2 && p.second->games_finished >= 2;
    });
  }, 60));
  std::int64_t money_before = 0, money_after = 0, house = 0;
  // Players of one room type are seated with whoever waited longest: each sits with its own opponent.
  for (TableBot* bot : bots) {
    const auto other = std::find_if(bots.begin(), bots.end(), [&](TableBot* o) { return o->id() == bot->opponent; });
    ASSERT_NE(other, bots.end());
    EXPECT_EQ((*other)->room_no, bot->room_no);
    EXPECT_EQ((*other)->opponent, bot->id());
  }
  for (auto& p : pairs) {
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(p.first->errors.empty()) << p.first->errors.front();
    EXPECT_TRUE(p.second->errors.empty()) << p.second->errors.front();
    money_before += 2 * match::room_type(p.type)->min_money * 20;
    for (auto* bot : {p.first.get(), p.second.get()}) {
      for (const auto& e : server->storage().ledger(bot->id())) {
        if (e.kind == kLedgerGame) house -= e.amount;
      }
    }
  }
  // Once every settlement has reached the ledger, the players' money and the house's tenths add up.
  ASSERT_TRUE(run(bots, [&] {
    money_after = 0;
    for (auto& p : pairs) money_after += money_of(p.first->id()) + money_of(p.second->id());
    std::int64_t h = 0;
    for (auto& p : pairs) {
      for (auto* bot : {p.first.get(), p.second.get()}) {
        for (const auto& e : server->storage().ledger(bot->id())) {
          if (e.kind == kLedgerGame) h -= e.amount;
        }
      }
    }
    house = h;
    return money_after + house == money_before;
  }));
  EXPECT_GE(house, 0);
}

}  // namespace
}  // namespace gostop::server::testing

namespace gostop::server::testing {
namespace {

// The bots claim the event themselves when it comes up, and the test then repeats the claim by
// hand to see that it is not paid twice.
TEST_F(RoomLifecycle, AFirstTurnMoneyStealIsPaidOnceFromTheLedger) {
  start_rooms();
  auto a = player("alice", 5'000'000, 45);
  auto b = player("bob", 5'000'000, 46);
  a->enter(2);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(2);
  // Games follow one another until one of them has a first-turn event its player claims.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return !a->steals.empty(); }, 120)) << "no first-turn event in the run";
  const auto [receiver, amount] = a->steals.front();
  EXPECT_GT(amount, 0);
  EXPECT_EQ(amount % 1000, 0) << "five or ten times the stake";
  // Play goes on while the ledger is read, and the receiver may have earned another steal by then.
  // The booked sum is thus at least the first amount, not always equal to it.
  std::int64_t booked = 0;
  for (const auto& e : server->storage().ledger(receiver)) {
    if (e.kind == kLedgerMoneySteal) booked += e.amount;
  }
  EXPECT_GE(booked, amount);
  // The same event claimed again is refused.
  TableBot& claimant = receiver == a->id() ? *a : *b;
  // Earlier refusals of this code may already be in the list, so the test waits for the count to
  // grow.
  const auto refusals = std::count(claimant.refusals.begin(), claimant.refusals.end(), "216000");
  claimant.client().send(net::req_MoneySteal(claimant.id(), claimant.room_no, claimant.seat, amount));
  ASSERT_TRUE(run({a.get(), b.get()}, [&] {
    return std::count(claimant.refusals.begin(), claimant.refusals.end(), "216000") > refusals;
  }, 5));
}

}  // namespace
}  // namespace gostop::server::testing

namespace gostop::server::testing {
namespace {

TEST_F(RoomLifecycle, APlayerWhoDoesNotPickGetsTheServersPickAndPlaysOn) {
  // The timeout has to be changed before start_rooms, which copies room_settings into the server.
  // At 300 ms it runs out well before the fixture's silence timeout of 3,000 ms, so the missing
  // pick is dealt with first.
  room_settings.pick_timeout_ms = 300;
  start_rooms();
  auto a = player("alice", 5'000'000, 47);
  auto b = player("bob", 5'000'000, 48);
  a->picks = false;
  a->enter(5);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(5);
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && b->games_finished >= 1; }, 30));
  EXPECT_GE(b->received["200600"], 2) << "both picks were shown, the server's one for alice too";
  EXPECT_FALSE(b->opponent_absent) << "not picking is not being gone";
  EXPECT_TRUE(a->errors.empty() && b->errors.empty());
}

}  // namespace
}  // namespace gostop::server::testing

namespace gostop::server::testing {
namespace {

TEST_F(RoomLifecycle, AFourCardQuestionLeftUnansweredIsAStopAndAWin) {
  start_rooms();
  auto a = player("alice", 5'000'000, 49);
  auto b = player("bob", 5'000'000, 50);
  // Either hand may be dealt the four cards, so both bots are told to leave the question open. The
  // fixture's four-card timeout of 500 ms then decides, well within the five seconds allowed
  // below.
  a->answers_four_card = false;
  b->answers_four_card = false;
  a->enter(5);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(5);
  // Games follow one another until a deal gives a hand four cards of a month.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["201300"] >= 1; }, 120)) << "no four of a month dealt";
  // The holder is kept now because last_text holds only the latest message of each code, and a
  // later deal could replace this one.
  const std::int64_t holder = net::parse_int64(a->last_text["201300"].at(0)).value_or(0);
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["201500"] >= 1 && b->received["201500"] >= 1; }, 5));
  EXPECT_EQ(a->last_text["201500"].at(0), std::to_string(holder));
  EXPECT_EQ(b->last_text["201500"].at(0), std::to_string(holder));
}

}  // namespace
}  // namespace gostop::server::testing
