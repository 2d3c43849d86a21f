/*
 * Plays through MatchModel, which keeps table, turn state and mission strip together for one
 * viewer. Callers name seats by number, and the model turns them into local and opponent by the
 * seat given at construction. The first case follows the order of a round: reset, deal, tidy,
 * mission, play, then capture with the result of that play. The second starts from a prepared
 * table and moves cards between the piles.
 */
#include "match/model/match_model.h"

#include <gtest/gtest.h>

#include "match/table/invariants.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

// A client's model driven by the deal payload it receives, then by one card-play reply.
TEST(MatchModel, ClientDealtFromThePayloadPlaysAReply) {
  // The viewer sits at seat 1, so moves of seat 0 land in the P2 piles.
  MatchModel client(Knowledge::seat_view, 1);
  client.reset();
  const auto cards = parse_divide_card("0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|-1|-1|-1|");
  ASSERT_TRUE(cards);
  ASSERT_TRUE(client.deal(*cards, false));
  client.tidy_opening_board(false, {});
  client.set_mission(13);
  EXPECT_EQ(check_invariants(client.table()), "");
  EXPECT_EQ(client.table().hand(Side::local), (std::vector<Serial>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37}));

  // Seat 0 (the opponent here) plays 2 onto 0 and flips 6 onto 4.
  PutCardMessage m;
  // This client knows the opponent's hand only as face-down cards, so playing 2 must use up one of
  // those ten and leave nine.
  m.CardPut = 2;
  m.TurnCard = {6, -1, -1, -1};
  const CardPlay p = client.play(0, m);
  ASSERT_EQ(p.outcome, PlayOutcome::capture) << p.error;
  const CaptureResult c = client.capture(0, p);
  EXPECT_EQ(c.captured, (std::vector<Serial>{0, 2, 4, 6}));
  EXPECT_EQ(client.table().pile(CARDPOS_P2_KWANG), std::vector<Serial>{0});
  EXPECT_EQ(client.table().pile(CARDPOS_P2_10), std::vector<Serial>{4});
  EXPECT_TRUE(client.strip().cards[0].up) << "godori's 4 captured by the opponent";
  EXPECT_EQ(client.table().hand(Side::opponent).size(), 9u);
  EXPECT_EQ(check_invariants(client.table()), "");
}

TEST(MatchModel, StealAndNinthMonthMoveBetweenPiles) {
  MatchModel full(Knowledge::full, 0);
  full.table() = testing::build_table(
      {.piles = {{CARDPOS_P1_10, {32}}, {CARDPOS_P2_P, {2, 41, 6}}}});
  // Two junk are asked for, and 41 alone is worth two, so it goes and the single cards 2 and 6
  // stay.
  EXPECT_EQ(full.steal(0, 2), std::vector<Serial>{41});
  EXPECT_EQ(full.table().pile(CARDPOS_P1_P), std::vector<Serial>{41});
  // 32 moves from the animal pile to the junk pile. A second call finds it gone and reports false.
  EXPECT_TRUE(full.move_ninth_month(0));
  EXPECT_EQ(full.table().pile(CARDPOS_P1_P), (std::vector<Serial>{41, 32}));
  EXPECT_FALSE(full.move_ninth_month(0)) << "already moved";
  // Seen from seat 0, seat 1 is the opponent.
  full.shake(1);
  EXPECT_EQ(full.state().shakes(Side::opponent), 1);
  EXPECT_EQ(check_invariants(full.table()), "");
}

}  // namespace
}  // namespace gostop::match
