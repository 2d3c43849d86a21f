// Every request the server must refuse during a game, sent over loopback at the first turn: the table
// stays as it was and the game then plays on to its end with both seat views still in agreement.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/table/snapshot.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"

namespace gostop::server::testing {
namespace {

using namespace gostop::match;

class RoomRefusals : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    room_settings.deal_delay_ms = 300;
    start_rooms();
    a = player("alice", 5'000'000, 21);
    b = player("bob", 5'000'000, 22);
    a->hold_turns = true;
    b->hold_turns = true;
    a->enter(5);
    ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
    b->enter(5);
  }
  std::string table_now() {
    std::string s;
    inspect(a->id(), [&](const Room& r) { s = r.game() ? snapshot(r.game()->table()) : ""; });
    return s;
  }
  // Sends a request from `bot` and waits until the bot has seen a refusal of `code`.
  void expect_refused(TableBot& bot, const net::Request& request, const std::string& code, const char* what) {
    const auto before = std::count(bot.refusals.begin(), bot.refusals.end(), code);
    bot.client().send(request);
    EXPECT_TRUE(run({a.get(), b.get()},
                    [&] { return std::count(bot.refusals.begin(), bot.refusals.end(), code) > before; }, 5))
        << what;
  }

  std::unique_ptr<TableBot> a, b;
};

TEST_F(RoomRefusals, ASecondPickIsRefused) {
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["200600"] >= 2; }));
  expect_refused(*a, net::req_SelectSunCard(a->id(), a->room_no, a->seat, 5), "200600", "second pick");
  const auto& refusal = a->refusals;
  EXPECT_EQ(std::count(refusal.begin(), refusal.end(), "200600"), 1);
}

TEST_F(RoomRefusals, RequestsThatDoNotFitTheTableAreRefusedAndChangeNothing) {
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["201600"] >= 1 && b->received["201600"] >= 1; }));
  const std::int64_t turn = net::parse_int64(a->last_text["201600"].at(0)).value_or(0);
  TableBot& t = turn == a->id() ? *a : *b;
  TableBot& o = turn == a->id() ? *b : *a;
  const std::string before = table_now();
  ASSERT_FALSE(before.empty());
  const auto& hand = t.view().table().hand(Side::local);
  const auto& other_hand = o.view().table().hand(Side::local);
  const Serial held = hand.front();
  const Serial not_held = other_hand.front();
  const std::string& room = t.room_no;
  // Three held cards that are not one month: a false bomb.
  Serial b1 = hand[0], b2 = kNoCard, b3 = kNoCard;
  for (Serial c : hand) {
    if (b2 == kNoCard && !same_month(c, b1)) b2 = c;
    else if (b2 != kNoCard && b3 == kNoCard && !same_month(c, b1) && !same_month(c, b2)) b3 = c;
  }
  struct Case {
    TableBot* from;
    net::Request request;
    std::string code;
    const char* what;
  };
  const Case cases[] = {
      {&o, net::req_PutCard(o.id(), o.id(), room, o.seat, other_hand.front(), -1, -1, -1), "210000", "out of turn"},
      {&o, net::req_PutCard(o.id(), t.id(), room, t.seat, held, -1, -1, -1), "210000", "for a present opponent"},
      {&t, net::req_PutCard(t.id(), t.id(), room, t.seat, not_held, -1, -1, -1), "210000", "a card not held"},
      {&t, net::req_PutCard(t.id(), t.id(), room, t.seat, b1, b2, b3, -1), "210000", "a false bomb"},
      {&t, net::req_PutCard(t.id(), t.id(), room, t.seat, kBombDummy, -1, -1, -1), "210000", "a dummy not held"},
      {&t, net::req_PutCard(t.id(), t.id(), room, t.seat, -1, -1, -1, t.view().table().board.front().serial), "210000",
       "a choice with none pending"},
      {&t, net::req_PutCard(t.id(), t.id(), room, o.seat, held, -1, -1, -1), "210000", "the other seat's number"},
      {&t, net::req_PutCard(t.id(), t.id(), "999", t.seat, held, -1, -1, -1), "210000", "another room"},
      {&t, net::req_GoStop(t.id(), t.id(), room, 0), "214000", "a Stop nobody was offered"},
      {&t, net::req_9CardMove(t.id(), t.id(), room, 1), "213000", "a ninth-month move not asked"},
      {&t, net::req_ResultCard(t.id(), o.id(), room), "202000", "the opponent's hand during the game"},
      {&t, net::req_MoneySteal(t.id(), room, t.seat, 5 * 10'000), "216000", "a steal without its event"},
      {&t, net::req_4CardChoice(t.id(), room, t.seat, 0), "201500", "a four-card answer not asked"},
  };
  for (const Case& c : cases) {
    if (c.code == "210000" && std::string(c.what) == "another room") {
      // A request naming another room is dropped without an answer; the table must stay.
      c.from->client().send(c.request);
      continue;
    }
    expect_refused(*c.from, c.request, c.code, c.what);
    EXPECT_EQ(table_now(), before) << c.what;
  }
  EXPECT_EQ(table_now(), before);
  // The choosing notice is told to both only when a hand card has two board cards to choose from.
  bool can_choose = false;
  for (Serial c : hand) {
    if (is_month_card(c) && board_count_of_month(t.view().table(), c / 4) == 2) can_choose = true;
  }
  if (can_choose) {
    t.client().send(net::req_PutCardSelect(t.id(), room, t.seat));
    EXPECT_TRUE(run({a.get(), b.get()}, [&] { return o.received["211000"] >= 1; }, 5));
  } else {
    expect_refused(t, net::req_PutCardSelect(t.id(), room, t.seat), "211000", "a choosing notice with nothing to choose");
  }
  expect_refused(o, net::req_PutCardSelect(o.id(), room, o.seat), "211000", "a choosing notice out of turn");
  EXPECT_EQ(table_now(), before);
  // The game then plays on to its end, both views still agreeing with every message.
  a->hold_turns = false;
  b->hold_turns = false;
  t.act();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && b->games_finished >= 1; }, 30));
  EXPECT_TRUE(a->errors.empty()) << (a->errors.empty() ? "" : a->errors.front());
  EXPECT_TRUE(b->errors.empty()) << (b->errors.empty() ? "" : b->errors.front());
}

TEST_F(RoomRefusals, AClaimThatDisagreesIsLoggedAndNeverPaid) {
  a->hold_turns = false;
  b->hold_turns = false;
  // Play until a game has a winner (a nagari settles nothing).
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && a->last_winner != 0; }, 60));
  const std::int64_t winner = a->last_winner;
  TableBot& loser = winner == a->id() ? *b : *a;
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return loser.received["205000"] >= 1; }));
  const std::int64_t money_after = money_of(loser.id());
  loser.client().send(net::req_ResultMoney(loser.id(), loser.id(), loser.room_no, 123456789, 99, false));
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return logged("money 123456789"); }, 5));
  EXPECT_TRUE(logged("the claim is not used"));
  EXPECT_EQ(money_of(loser.id()), money_after);
}

}  // namespace
}  // namespace gostop::server::testing
