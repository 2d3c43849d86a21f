/*
 * Runs SetSteal on a small table and checks both of its results: the piles it changes in place and
 * the returned step with its move records, voice and timings. The request is given as a list
 * string, and the side names the stealer.
 */
#include "match/steal/steal_step.h"

#include <gtest/gtest.h>

namespace gostop::match {
namespace {

class StealStepTest : public ::testing::Test {
 protected:
  Table t = reset_table(Knowledge::full);
  void SetUp() override {
    // Only the two junk piles matter here, so the table doesn't hold the full set of cards.
    t.deck.clear();
    t.pile(CARDPOS_P2_P) = {2, 41, 6};
    t.pile(CARDPOS_P1_P) = {10};
  }
};

TEST_F(StealStepTest, TakenCardsMoveToTheStealersJunk) {
  // The entries 3 and 4 are not the cards to take; they only make the count 2, which the double 41
  // pays alone.
  const StealStep s = SetSteal(t, Side::local, "3|4|-1|-1|-1|-1|-1|-1|", false);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.taken, (std::vector<Serial>{41}));
  EXPECT_EQ(t.pile(CARDPOS_P2_P), (std::vector<Serial>{2, 6}));
  EXPECT_EQ(t.pile(CARDPOS_P1_P), (std::vector<Serial>{10, 41}));
  ASSERT_EQ(s.moves.size(), 1u);
  EXPECT_EQ(s.moves[0], make_move(41, CARDPOS_P2_P, CARDPOS_P1_P, CARDMOVE_STEAL, 0, 200));
  EXPECT_EQ(s.voice, "GS_2GET_W");
  EXPECT_EQ(s.step_ms, 200);
  // The check waits 200 ms beyond the step: 200 + 200 here, and 0 + 200 when nothing is asked.
  EXPECT_EQ(s.check_after_ms, 400);
  EXPECT_FALSE(s.same_player_again);
}

TEST_F(StealStepTest, OpponentStealsFromTheLocalPile) {
  const StealStep s = SetSteal(t, Side::opponent, "1|-1|-1|-1|-1|-1|-1|-1|", true);
  EXPECT_EQ(s.taken, (std::vector<Serial>{10}));
  EXPECT_TRUE(t.pile(CARDPOS_P1_P).empty());
  EXPECT_EQ(s.voice, "GS_GET_W");
  EXPECT_TRUE(s.same_player_again);
}

TEST_F(StealStepTest, EmptyVictimPileMovesNothingButTheCheckStillRuns) {
  t.pile(CARDPOS_P1_P).clear();
  const StealStep s = SetSteal(t, Side::opponent, "5|-1|-1|-1|-1|-1|-1|-1|", false);
  EXPECT_TRUE(s.moves.empty());
  EXPECT_EQ(s.voice, "");
  // The step time follows from the request, not from the cards moved: one card was asked for, so
  // the 200 ms remain.
  EXPECT_EQ(s.step_ms, 200);
  EXPECT_EQ(s.check_after_ms, 400);
}

TEST_F(StealStepTest, NothingAskedForHasNoStepTime) {
  const StealStep s = SetSteal(t, Side::local, "-1|-1|-1|-1|-1|-1|-1|-1|", false);
  EXPECT_TRUE(s.moves.empty());
  EXPECT_EQ(s.step_ms, 0);
  EXPECT_EQ(s.check_after_ms, 200);
  EXPECT_EQ(t.pile(CARDPOS_P2_P).size(), 3u);
}

}  // namespace
}  // namespace gostop::match
