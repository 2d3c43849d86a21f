// Whole games over loopback between two table-keeping players: the server's table and both seat
// views agree after every game, the ledger holds exactly the settlements the server's tables decided,
// and games follow one another in the room.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/deal/deal_message.h"
#include "match/table/invariants.h"
#include "server/game/settlement.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"
#include "server/tests/rooms/seat_view_check.h"

namespace gostop::server::testing {
namespace {

using namespace gostop::match;

class WholeGames : public RoomsFixture {
 protected:
  // Seats two players in a room of `type` and plays until `games` games have finished.
  void play(int type, int games, double go_rate) {
    a = player("alice", 50'000'000, 11);
    b = player("bob", 50'000'000, 12);
    a->go_rate = go_rate;
    b->go_rate = go_rate;
    a->enter(type);
    ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
    b->enter(type);
    for (int g = 1; g <= games; ++g) {
      ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= g && b->games_finished >= g; }, 30))
          << "game " << g << " did not end; alice errors " << a->errors.size() << ", bob " << b->errors.size();
      ASSERT_TRUE(a->errors.empty()) << a->errors.front();
      ASSERT_TRUE(b->errors.empty()) << b->errors.front();
      EXPECT_EQ(a->last_winner, b->last_winner) << "game " << g;
      EXPECT_EQ(a->last_score, b->last_score) << "game " << g;
      inspect(a->id(), [&](const Room& room) {
        const MatchGame* game = room.game();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->over());
        EXPECT_EQ(check_invariants(game->table()), "");
        EXPECT_EQ(compare_seat_view(game->table(), a->view().table(), 0), "") << "game " << g;
        EXPECT_EQ(compare_seat_view(game->table(), b->view().table(), 1), "") << "game " << g;
        const GameEnd& e = *game->end();
        const std::int64_t winner = e.winner < 0 ? 0 : game->unique_of(e.winner);
        EXPECT_EQ(winner, a->last_winner);
        EXPECT_EQ(e.score, a->last_score);
        if (e.winner >= 0) ++decided;
      });
    }
  }

  std::unique_ptr<TableBot> a, b;
  int decided = 0;
};

TEST_F(WholeGames, BothSeatViewsAgreeWithTheServerGameAfterGame) {
  start_rooms();
  play(5, 6, 0.3);
}

TEST_F(WholeGames, EachDealPutsEveryCardInOnePlace) {
  start_rooms();
  play(5, 3, 0.0);
  // The last deal as both players received it: one board, two disjoint hands, replacements from the deck.
  const auto da = parse_divide_card(a->last_deal_text);
  const auto db = parse_divide_card(b->last_deal_text);
  ASSERT_TRUE(da && db);
  EXPECT_EQ(da->board, db->board);
  EXPECT_EQ(da->replacements, db->replacements);
  std::vector<Serial> dealt(da->board.begin(), da->board.end());
  dealt.insert(dealt.end(), da->local.begin(), da->local.end());
  dealt.insert(dealt.end(), db->local.begin(), db->local.end());
  for (Serial r : da->replacements) {
    if (r != kNoCard) dealt.push_back(r);
  }
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(std::adjacent_find(dealt.begin(), dealt.end()), dealt.end()) << "a card in two places";
  for (Serial s : dealt) EXPECT_TRUE(is_real_card(s));
  EXPECT_GE(a->deals, 3);
}

TEST_F(WholeGames, TheLedgerHoldsExactlyTheSettlementsOfTheServersTables) {
  start_rooms();
  const std::int64_t start = 50'000'000;
  play(5, 4, 0.0);
  // Wait for the last settlement's answer to reach both players.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["205000"] >= decided && b->received["205000"] >= decided; }));
  std::int64_t paid = 0, gained = 0, entries = 0;
  for (std::int64_t id : {a->id(), b->id()}) {
    for (const auto& e : server->storage().ledger(id)) {
      if (e.kind != kLedgerGame) continue;
      ++entries;
      if (e.amount < 0) paid -= e.amount;
      else gained += e.amount;
    }
  }
  EXPECT_EQ(entries, 2 * decided) << "one debit and one credit per decided game";
  // Every winner got nine tenths of what its loser paid (rounded down to tens).
  EXPECT_LE(gained, paid);
  EXPECT_GE(gained * 10, paid * 9 - 100 * decided);
  EXPECT_EQ(money_of(a->id()) + money_of(b->id()), 2 * start - (paid - gained));
  EXPECT_EQ(server->storage().house_total(), paid - gained) << "the house's tenths are booked";
  // The money figures both clients last saw are the stored ones.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] {
    return a->money[a->id()] == money_of(a->id()) && a->money[b->id()] == money_of(b->id()) &&
           b->money[a->id()] == money_of(a->id());
  }));
}

}  // namespace
}  // namespace gostop::server::testing
