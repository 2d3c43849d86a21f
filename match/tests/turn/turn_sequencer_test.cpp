/*
 * Drives the turn sequencer through the decisions of a game: after a card play, at the end of a
 * turn, and on go or stop. The sequencer keeps the phase, the seat to act, go counts, targets and
 * the nagari multiplier, while cards come from the model and money and stake from the check terms.
 * Calls name seats 0 and 1, but results are told from the model's local side, so many tests check
 * that mapping. start_game comes before the rest and resets the state of a game.
 */
#include "match/turn/turn_sequencer.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace gostop::match {
namespace {

// A mid-game table: both hands hold cards, nobody has captured anything yet.
class TurnSequencerTest : public ::testing::Test {
 protected:
  // Seat 0 is the local side in this model, so seat 1 is the opponent in the tests that use it.
  MatchModel model{Knowledge::full, 0};
  TurnSequencer seq;
  CheckTerms terms;

  void SetUp() override {
    model.reset();
    // The hands must not be empty: with no cards left, a turn end without enough points is a
    // nagari.
    model.table().hand(Side::local) = {1, 2, 3};
    model.table().hand(Side::opponent) = {5, 6, 7, 9};
    terms.money = {1'000'000, 1'000'000};
    terms.stake = 1000;
    seq.start_game(0, 0);
    seq.begin_turns();
  }
  // Captured cards of a side, each in its kind's pile.
  void give(Side side, std::initializer_list<Serial> cards) {
    // A kind's value is its local pile's position, and the side's index moves on to the
    // opponent's. The kind is dereferenced unchecked, so pass only cards that have one.
    for (Serial c : cards) model.table().pile(static_cast<std::int32_t>(*kind_of(c)) + index_of(side)).push_back(c);
  }
};

TEST_F(TurnSequencerTest, CheckInputPutsEachSeatsFiguresOnItsOwnSide) {
  MatchModel view{Knowledge::seat_view, 1};  // seat 1's own table: seat 1 is the local side
  view.reset();
  view.table().hand(Side::local) = {1, 2, 3};
  view.table().hand(Side::opponent) = {5, 6, 7, 9};
  for (Serial c : {4, 12, 29, 0, 8, 44}) view.table().pile(static_cast<std::int32_t>(*kind_of(c))).push_back(c);
  seq.start_game(0, 2);
  const GoCall g = seq.go(view, 1);
  EXPECT_EQ(g.go_count, 1);
  // Money is listed by seat, not by side. Seat 1 is local in this view, so its 222 must arrive as
  // the local money.
  terms.money = {111, 222};
  terms.stake = 50;
  const TurnCheckInput in = seq.check_input(view, 1, terms);
  EXPECT_EQ(in.player, Side::local);
  EXPECT_EQ(in.local.money, 222);
  EXPECT_EQ(in.opponent.money, 111);
  EXPECT_EQ(in.local.go_count, 1);
  // Going with 7 points sets the target one higher, to 8. The other seat hasn't gone and keeps the
  // start target.
  EXPECT_EQ(in.local.target, 8);
  EXPECT_EQ(in.opponent.go_count, 0);
  EXPECT_EQ(in.opponent.target, kStartTarget);
  EXPECT_EQ(in.local.hand_size, 3);
  EXPECT_EQ(in.opponent.hand_size, 4);
  EXPECT_EQ(in.nagari, 2);
  EXPECT_EQ(in.stake, 50);
  EXPECT_EQ(seq.check_input(view, 0, terms).player, Side::opponent);
}

TEST_F(TurnSequencerTest, GoRaisesTheTargetSoTheNextCheckEndsTheTurn) {
  give(Side::local, {4, 12, 29, 0, 8, 44});  // 7 points
  EXPECT_EQ(seq.end_of_turn(model, 0, terms).result, TurnResult::go_stop_offer);
  EXPECT_TRUE(seq.awaits(TurnPhase::go_stop, 0));
  seq.go(model, 0);
  EXPECT_EQ(seq.go_count(0), 1);
  EXPECT_EQ(seq.target(0), 8);
  // The same 7 points are now below the target of 8, so there is no second offer and the turn
  // simply ends.
  EXPECT_EQ(seq.end_of_turn(model, 0, terms).result, TurnResult::turn_end);
  EXPECT_EQ(seq.phase(), TurnPhase::awaiting_turn_end);
  EXPECT_EQ(seq.next_turn(), 1);
  EXPECT_TRUE(seq.awaits(TurnPhase::awaiting_play, 1));
}

TEST_F(TurnSequencerTest, TheOpponentsGoStopIsItsOwnDecision) {
  give(Side::opponent, {4, 12, 29, 0, 8, 44});
  EXPECT_EQ(seq.end_of_turn(model, 1, terms).result, TurnResult::opponent_go_stop);
  EXPECT_TRUE(seq.awaits(TurnPhase::go_stop, 1));
  const TurnOutcome o = seq.stop(model, 1, terms);
  // Seat 1 stops and wins, which is a loss as seen from the local side.
  EXPECT_EQ(o.result, TurnResult::loss);
  EXPECT_GE(o.score, 7);
  EXPECT_TRUE(seq.over());
}

TEST_F(TurnSequencerTest, NinthMonthQuestionIsAskedOnce) {
  give(Side::local, {32, 16, 20, 24, 36, 45, 0, 8, 28});  // 5 points with the ninth-month animal
  EXPECT_EQ(seq.end_of_turn(model, 0, terms).result, TurnResult::ninth_month_question);
  EXPECT_TRUE(seq.awaits(TurnPhase::ninth_question, 0));
  EXPECT_TRUE(seq.ninth_month_asked());
  // The second check runs with the question already asked, so it goes on to the score; 5 points
  // are too few for an offer.
  EXPECT_EQ(seq.end_of_turn(model, 0, terms).result, TurnResult::turn_end);
  seq.start_game(1, 0);
  EXPECT_FALSE(seq.ninth_month_asked());
}

TEST_F(TurnSequencerTest, NagariCarriesTheNextMultiplierAndAWinClearsIt) {
  model.table().hand(Side::local).clear();
  model.table().hand(Side::opponent).clear();
  // Each round feeds the multiplier back into the next game: 0 becomes 2, then it doubles to 4 and
  // 8 and stays there.
  for (int expected : {2, 4, 8, 8}) {
    seq.start_game(0, seq.nagari());
    const TurnOutcome o = seq.end_of_turn(model, 0, terms);
    EXPECT_EQ(o.result, TurnResult::nagari);
    EXPECT_TRUE(seq.over());
    EXPECT_EQ(seq.nagari(), expected);
  }
  seq.start_game(0, seq.nagari());
  give(Side::local, {4, 12, 29, 0, 8, 44});
  // The hands are still empty, so the 7 points win at once instead of leading to a go or stop
  // offer.
  EXPECT_EQ(seq.end_of_turn(model, 0, terms).result, TurnResult::win);
  EXPECT_EQ(seq.nagari(), 0);
}

struct AfterPlayCase {
  const char* what;
  PlayOutcome outcome;
  bool hand_was_empty;
  std::size_t hand_left;
  AfterPlay expected;
  TurnPhase phase;
};

// A bonus card steals one card only if the hand wasn't empty before the play. Whether its player
// goes on depends on the cards left: with 1 the turn continues, with 0 the check follows.
TEST_F(TurnSequencerTest, WhatFollowsACardPlay) {
  const AfterPlayCase cases[] = {
      {"a choice waits for the player", PlayOutcome::choice_needed, false, 5, {.choice = true},
       TurnPhase::choice_pending},
      {"a capture, then the check", PlayOutcome::capture, false, 5, {.capture = true, .check = true},
       TurnPhase::awaiting_play},
      {"a bonus card steals and its player plays the drawn card", PlayOutcome::bonus_played, false, 4,
       {.bonus = true, .bonus_steal = 1, .plays_again = true}, TurnPhase::awaiting_play},
      {"a bonus card played last steals nothing", PlayOutcome::bonus_played, true, 1,
       {.bonus = true, .plays_again = true}, TurnPhase::awaiting_play},
      {"with nothing left to draw the check follows", PlayOutcome::bonus_played, true, 0,
       {.bonus = true, .check = true}, TurnPhase::awaiting_play},
  };
  for (const AfterPlayCase& c : cases) {
    // A new play for each case keeps fields of the previous one from leaking in. The sequencer is
    // shared, so the second case also shows that a capture ends the pending choice of the first.
    CardPlay play;
    play.outcome = c.outcome;
    play.hand_was_empty = c.hand_was_empty;
    const AfterPlay a = seq.after_play(1, play, c.hand_left);
    EXPECT_EQ(a.choice, c.expected.choice) << c.what;
    EXPECT_EQ(a.capture, c.expected.capture) << c.what;
    EXPECT_EQ(a.bonus, c.expected.bonus) << c.what;
    EXPECT_EQ(a.bonus_steal, c.expected.bonus_steal) << c.what;
    EXPECT_EQ(a.plays_again, c.expected.plays_again) << c.what;
    EXPECT_EQ(a.check, c.expected.check) << c.what;
    // Play began with seat 0, so this also checks that the phase now belongs to the seat passed
    // in.
    EXPECT_TRUE(seq.awaits(c.phase, 1)) << c.what;
  }
}

}  // namespace
}  // namespace gostop::match
