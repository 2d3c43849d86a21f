/*
 * Checks that the ninth-month animal, serial 32, can be moved to its owner's junk pile, and that
 * the score follows from the piles as they then stand.
 */
#include "match/score/ninth_month_move.h"

#include <gtest/gtest.h>

#include "match/score/score_rules.h"

namespace gostop::match {
namespace {

PilesView piles_of(const Table& t, Side s) {
  return PilesView{t.pile(s, Kind::bright), t.pile(s, Kind::animal), t.pile(s, Kind::ribbon), t.pile(s, Kind::junk)};
}

TEST(NinthMonthMove, MovesTheCardAndItCountsAsDoubleJunk) {
  Table t = reset_table(Knowledge::full);
  t.deck.clear();
  t.pile(CARDPOS_P2_10) = {16, 32, 20, 24, 36};
  t.pile(CARDPOS_P2_P) = {2, 3, 6, 7, 10, 11, 14, 15};
  // Both totals are 1 for different reasons: five animals give 5 - 4 before the move, and eight
  // single junk cards plus 32 as two give 10 - 9 after it. The pile checks are therefore what
  // prove the move.
  EXPECT_EQ(score_points(piles_of(t, Side::opponent)), 1);  // five animals
  const auto move = Set9PMove(t, Side::opponent);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(*move, make_move(32, CARDPOS_P2_10, CARDPOS_P2_P, CARDMOVE_MOVE, 0, 200));
  EXPECT_EQ(t.pile(CARDPOS_P2_10), (std::vector<Serial>{16, 20, 24, 36}));
  EXPECT_EQ(t.pile(CARDPOS_P2_P).back(), 32);
  EXPECT_EQ(score_points(piles_of(t, Side::opponent)), 1);  // ten junk
}

TEST(NinthMonthMove, WithoutTheCardNothingChanges) {
  Table t = reset_table(Knowledge::full);
  t.pile(CARDPOS_P1_10) = {16};
  const Table before = t;
  EXPECT_FALSE(Set9PMove(t, Side::local).has_value());
  EXPECT_EQ(t, before);
}

}  // namespace
}  // namespace gostop::match
