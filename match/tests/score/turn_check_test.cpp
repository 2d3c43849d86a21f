/*
 * Checks what check_end_of_turn decides after a play: the turn simply ends, someone wins or loses,
 * a question or offer comes up, or the game is a nagari. Each test starts from the same neutral
 * input and changes piles, hand sizes, Go counts or money before making the check. Results are
 * named from the local player's point of view, so an opponent's win appears as a loss with the
 * opponent as decider. The tests also fix the precedence between outcomes, such as the ninth-month
 * question coming before the offer.
 */
#include "match/score/turn_check.h"

#include <gtest/gtest.h>

#include "match/tests/score/pile_fixture.h"

namespace gostop::match {
namespace {

using testing::OwnedPiles;

// Both players mid-game with cards in hand; each test changes what it needs.
class TurnCheckTest : public ::testing::Test {
 protected:
  // Godori gives 5 and the three brights with 44 give 2. The piles are fixture members, so they
  // live as long as the input that views them.
  OwnedPiles seven{4, 12, 29, 0, 8, 44};  // 7 points
  OwnedPiles three{0, 8, 28};             // 3 points
  OwnedPiles nothing{40, 2, 3};           // 0 points, one bright against gwang-bak
  OwnedPiles ninth{32, 16, 20, 24, 36, 0, 8, 28};          // 5 animals (1) + 3 brights (3) = 4
  OwnedPiles ninth_five{32, 16, 20, 24, 36, 45, 0, 8, 28};  // 6 animals (2) + 3 brights (3) = 5

  TurnCheckInput in;

  void SetUp() override {
    in.local.piles = nothing.view();
    in.opponent.piles = nothing.view();
    in.local.hand_size = 5;
    in.opponent.hand_size = 5;
    in.local.money = 1'000'000;
    in.opponent.money = 1'000'000;
    // With 1000 per point and a million on each side, no amount is capped unless a test lowers
    // someone's money.
    in.stake = 1000;
  }
};

TEST_F(TurnCheckTest, BelowTargetEndsTheTurn) {
  in.local.piles = three.view();
  EXPECT_EQ(check_end_of_turn(in).result, TurnResult::turn_end);
}

TEST_F(TurnCheckTest, ThreePpuksWinSevenWhoeverPlayed) {
  in.local.ppuk_count = 3;
  // The opponent made the play, yet the local side's three ppuks decide the game.
  in.player = Side::opponent;
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::three_ppuk_win);
  // The 7 points are fixed and owe nothing to the piles, which score 0 here, so there is no final
  // score to attach.
  EXPECT_EQ(out.score, 7);
  EXPECT_EQ(out.result_label, "7점 X 1배");
  EXPECT_EQ(out.score_label, "삼뻑 7점");
  EXPECT_FALSE(out.final_score.has_value());
}

TEST_F(TurnCheckTest, OpponentThreePpuksLose) {
  in.opponent.ppuk_count = 3;
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::three_ppuk_loss);
  EXPECT_EQ(out.decider, Side::opponent);
  EXPECT_EQ(out.score, 7);
}

TEST_F(TurnCheckTest, EmptyHandAtTargetWinsWithTheFinalScore) {
  in.local.hand_size = 0;
  in.local.go_count = 1;
  // A Go called at 7 raised the target to 8, and the piles now reach it exactly.
  in.local.target = 8;
  OwnedPiles eight{4, 12, 29, 0, 8, 44, 16, 20};  // 7 + 1 for five animals
  in.local.piles = eight.view();
  const TurnOutcome out = check_end_of_turn(in);
  ASSERT_EQ(out.result, TurnResult::win);
  ASSERT_TRUE(out.final_score.has_value());
  EXPECT_EQ(out.score, 9);  // 8 + the Go point
  EXPECT_EQ(out.result_label, "9점 X 1배");
}

TEST_F(TurnCheckTest, WinWithoutScoreTextHasTheSameFiguresAndNoLines) {
  in.local.hand_size = 0;
  in.local.go_count = 1;
  in.local.target = 8;
  in.local.shake_count = 1;
  OwnedPiles eight{4, 12, 29, 0, 8, 44, 16, 20};
  in.local.piles = eight.view();
  const TurnOutcome with_text = check_end_of_turn(in);
  // Turning the text off may drop lines and labels but must leave score, marks and money
  // untouched.
  in.score_text = false;
  const TurnOutcome figures = check_end_of_turn(in);
  ASSERT_EQ(figures.result, TurnResult::win);
  ASSERT_TRUE(figures.final_score.has_value());
  EXPECT_EQ(figures.score, with_text.score);
  EXPECT_EQ(figures.score, 18);  // (8 + the Go point) x 2 for the shake
  EXPECT_EQ(figures.final_score->marks.shake, with_text.final_score->marks.shake);
  EXPECT_EQ(figures.money_marks.all_in, with_text.money_marks.all_in);
  EXPECT_TRUE(figures.final_score->score_lines.empty());
  EXPECT_TRUE(figures.final_score->multiplier_lines.empty());
  EXPECT_EQ(figures.result_label, "");
  // The label shows the points before multiplying, 9, beside the multiplier 2, whereas score holds
  // their product.
  EXPECT_EQ(with_text.result_label, "9점 X 2배");
}

TEST_F(TurnCheckTest, EmptyHandBelowTargetIsNoWin) {
  in.local.piles = seven.view();
  in.local.hand_size = 0;
  // Seven points would have been enough before the Go; an empty hand alone does not win.
  in.local.target = 8;  // after a Go at 7
  EXPECT_EQ(check_end_of_turn(in).result, TurnResult::turn_end);
}

TEST_F(TurnCheckTest, OpponentEmptyHandAtTargetLosesForUsWithTheirScore) {
  in.opponent.piles = seven.view();
  in.opponent.hand_size = 0;
  in.opponent.shake_count = 1;
  in.player = Side::local;  // even when the local player made the last play
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::loss);
  EXPECT_EQ(out.decider, Side::opponent);
  // Seven points doubled for the opponent's shake.
  EXPECT_EQ(out.score, 14);
}

TEST_F(TurnCheckTest, LocalReachingTargetGetsTheOffer) {
  in.local.piles = seven.view();
  in.opponent.money = 5000;
  const TurnOutcome out = check_end_of_turn(in);
  ASSERT_EQ(out.result, TurnResult::go_stop_offer);
  ASSERT_TRUE(out.offer.has_value());
  // The win is worth 7 x 1000 = 7000 but the opponent holds 5000, so the offer stops there and
  // shows the all-in picture.
  EXPECT_EQ(out.offer->amount, 5000);
  EXPECT_EQ(out.offer->state_picture, "img_text_상대올인");
  EXPECT_EQ(out.offer->go_label(), "1고!");
}

TEST_F(TurnCheckTest, OfferUsesTheWholeFinalScore) {
  in.local.piles = seven.view();
  in.local.shake_count = 1;
  in.nagari = 2;
  const TurnOutcome out = check_end_of_turn(in);
  ASSERT_TRUE(out.offer.has_value());
  // The shake and the carried nagari each double the score, so the offer is 7 x 2 x 2 x 1000 =
  // 28000.
  EXPECT_EQ(out.offer->amount, 7 * 4 * 1000);
}

TEST_F(TurnCheckTest, OpponentReachingTargetDecides) {
  in.opponent.piles = seven.view();
  in.player = Side::opponent;
  TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::opponent_go_stop);
  EXPECT_FALSE(out.automatic_answer);
  // The decision stays with the opponent; this flag only marks that the answer comes without
  // waiting for a person.
  in.opponent_client_played = true;
  out = check_end_of_turn(in);
  EXPECT_TRUE(out.automatic_answer);
}

TEST_F(TurnCheckTest, AfterAGoTheSameScoreEndsTheTurnAndOneMoreOffersAgain) {
  in.local.piles = seven.view();
  // The count and the target from call_go have to be copied into the input together. With the new
  // target of 8, the same seven points no longer bring an offer.
  const GoCall go = call_go(0, 7);
  in.local.go_count = go.go_count;
  in.local.target = go.target;
  EXPECT_EQ(check_end_of_turn(in).result, TurnResult::turn_end);
  OwnedPiles eight{4, 12, 29, 0, 8, 44, 16, 20};
  in.local.piles = eight.view();
  const TurnOutcome out = check_end_of_turn(in);
  ASSERT_EQ(out.result, TurnResult::go_stop_offer);
  EXPECT_EQ(out.offer->go_label(), "2고!");
  // Eight pile points and one for the earlier Go make 9, while the label already names the second
  // Go.
  EXPECT_EQ(out.offer->amount, 9 * 1000);
}

TEST_F(TurnCheckTest, NinthMonthQuestionComesBeforeTheOffer) {
  in.local.piles = ninth_five.view();
  // Lowering the target to 5 makes the question and the offer due at the same moment, so the
  // result shows which goes first.
  in.local.target = 5;
  TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::ninth_month_question);
  EXPECT_EQ(out.decider, Side::local);
  // Without this flag the same piles would raise the question again and the offer would never be
  // reached.
  in.ninth_month_asked = true;
  out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::go_stop_offer);
}

TEST_F(TurnCheckTest, NinthMonthQuestionNeedsMoreThanFourPoints) {
  in.local.piles = ninth.view();
  EXPECT_EQ(check_end_of_turn(in).result, TurnResult::turn_end);
}

TEST_F(TurnCheckTest, NinthMonthQuestionOfAClientPlayedOpponentIsAnsweredAtOnce) {
  in.opponent.piles = ninth_five.view();
  in.player = Side::opponent;
  in.opponent_client_played = true;
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::ninth_month_question);
  EXPECT_EQ(out.decider, Side::opponent);
  EXPECT_TRUE(out.automatic_answer);
}

TEST_F(TurnCheckTest, NinthMonthQuestionIsOnlyForThePlayerWhoPlayed) {
  in.opponent.piles = ninth_five.view();
  // The opponent's piles qualify, but the local player made the play, so nothing is asked.
  in.player = Side::local;
  EXPECT_EQ(check_end_of_turn(in).result, TurnResult::turn_end);
}

TEST_F(TurnCheckTest, BothHandsEmptyBelowTargetsIsANagari) {
  in.local.hand_size = 0;
  in.opponent.hand_size = 0;
  in.local.piles = three.view();
  in.nagari = 4;
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_EQ(out.result, TurnResult::nagari);
  // The carried multiplier moves on from 4 to 8, ready to be passed into the next game.
  EXPECT_EQ(out.nagari, 8);
}

TEST_F(TurnCheckTest, NagariMultiplierAppliesToTheNextWin) {
  in.local.piles = seven.view();
  in.local.hand_size = 0;
  in.nagari = 2;
  const TurnOutcome out = check_end_of_turn(in);
  ASSERT_EQ(out.result, TurnResult::win);
  EXPECT_EQ(out.score, 14);
  EXPECT_TRUE(out.final_score->marks.nagari);
}

TEST_F(TurnCheckTest, WinShowsAllInWhenTheLoserHoldsLessThanTheWin) {
  in.local.piles = seven.view();
  in.local.hand_size = 0;
  // One less than the 7000 the win is worth.
  in.opponent.money = 6999;
  const TurnOutcome out = check_end_of_turn(in);
  EXPECT_TRUE(out.money_marks.all_in);
  EXPECT_FALSE(out.money_marks.overflow);
  in.opponent.money = 1'000'000;
  // Overflow looks at the winner's own money, so the loser is made rich again first to separate
  // the two marks.
  in.local.money = 100;
  EXPECT_TRUE(check_end_of_turn(in).money_marks.overflow);
}

TEST_F(TurnCheckTest, StopSettlesWithTheStoppersFinalScore) {
  in.opponent.piles = seven.view();
  in.opponent.go_count = 1;
  in.opponent.target = 8;
  // Stopping settles at once, although the opponent still holds cards and has 7 points against a
  // target of 8. The Go adds one point, which is listed first.
  const TurnOutcome out = stop_outcome(in, Side::opponent);
  EXPECT_EQ(out.result, TurnResult::loss);
  EXPECT_EQ(out.score, 8);
  EXPECT_EQ(out.final_score->score_lines.front().text, "고 1점");
}

TEST_F(TurnCheckTest, GoBakWhenTheLoserCalledGo) {
  in.local.piles = seven.view();
  in.local.hand_size = 0;
  in.opponent.go_count = 1;
  const TurnOutcome out = check_end_of_turn(in);
  // The winner's 7 points double because the loser had called Go.
  EXPECT_EQ(out.score, 14);
  EXPECT_TRUE(out.final_score->marks.go_bak);
}

}  // namespace
}  // namespace gostop::match
