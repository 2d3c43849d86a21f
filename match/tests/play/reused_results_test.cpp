// A result object filled again and again (as the simulator and a server's rooms do) must read
// exactly like a fresh one: nothing of an earlier, different play may be left behind in it.

#include <gtest/gtest.h>

#include "match/capture/capture_step.h"
#include "match/play/card_play.h"
#include "match/play/hand_marks.h"
#include "match/steal/junk_steal.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;

// Fills the local hand to ten cards with cards that match nothing used below.
std::vector<Serial> hand_of(std::vector<Serial> lead) {
  for (Serial f = 36; lead.size() < 10; ++f) lead.push_back(f);
  return lead;
}

PutCardMessage msg(Serial put, Serial board, Serial flip) {
  PutCardMessage m;
  m.unique = 1;
  m.CardPut = put;
  m.CardBoard = board;
  m.TurnCard = {flip, -1, -1, -1};
  return m;
}

void expect_same_play(const CardPlay& a, const CardPlay& b, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.error, b.error);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.capture_delay_ms, b.capture_delay_ms);
  EXPECT_EQ(a.zzok, b.zzok);
  EXPECT_EQ(a.ddadak, b.ddadak);
  EXPECT_EQ(a.first_double, b.first_double);
  EXPECT_EQ(a.candidate1, b.candidate1);
  EXPECT_EQ(a.candidate2, b.candidate2);
  EXPECT_EQ(a.choice_delay_ms, b.choice_delay_ms);
  EXPECT_EQ(a.hand_was_empty, b.hand_was_empty);
  EXPECT_EQ(a.drawn, b.drawn);
  EXPECT_EQ(a.append_to_client_hand, b.append_to_client_hand);
  EXPECT_EQ(a.ppuk, b.ppuk);
  EXPECT_EQ(a.first_ppuk, b.first_ppuk);
  EXPECT_EQ(a.bomb, b.bomb);
}

void expect_same_capture(const CaptureResult& a, const CaptureResult& b, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.captured, b.captured);
  EXPECT_EQ(a.steal_entries, b.steal_entries);
  EXPECT_EQ(a.steal_list, b.steal_list);
  EXPECT_EQ(a.board_cleared, b.board_cleared);
  EXPECT_EQ(a.first_double_voice, b.first_double_voice);
  EXPECT_EQ(a.last_card, b.last_card);
}

struct PlayStep {
  const char* name;
  testing::TableLayout layout;
  PutCardMessage message;
  PlayOutcome outcome;
};

// Each kind of outcome in turn, so every field is set by one step and must be gone in the next.
const std::vector<PlayStep>& play_steps() {
  static const std::vector<PlayStep> steps{
      // The flip (8) finds two board cards of its month: a choice between 9 and 10.
      {"choice", {.local = hand_of({0}), .slots = {{0, {1}}, {1, {9}}, {2, {10}}}, .deck_top = {8}}, msg(0, -1, 8),
       PlayOutcome::choice_needed},
      // A played bonus card draws 5.
      {"bonus", {.local = hand_of({48}), .slots = {{0, {1}}}, .deck_top = {5}}, msg(48, -1, 5), PlayOutcome::bonus_played},
      // Card 3 lands on a ppuk'd month and is taken with it; the flip 20 lies alone.
      {"ppuk eaten", {.local = hand_of({3}), .slots = {{0, {0, 1, 2}}}, .deck_top = {20}}, msg(3, -1, 20),
       PlayOutcome::capture},
      // A card the hand does not hold.
      {"rejected", {.local = hand_of({4}), .slots = {{0, {5}}}, .deck_top = {20}}, msg(7, -1, 20), PlayOutcome::rejected},
      // A plain capture of one card.
      {"capture", {.local = hand_of({4}), .slots = {{0, {5}}}, .deck_top = {20}}, msg(4, -1, 20), PlayOutcome::capture},
  };
  return steps;
}

TEST(ReusedResults, CardPlayAndCaptureStepReadLikeFreshOnes) {
  CardPlay reused_play;
  CaptureResult reused_capture;
  bool earned_steal = false;
  for (int round = 0; round < 2; ++round) {
    for (const PlayStep& step : play_steps()) {
      Table fresh_table = build_table(step.layout);
      Table reused_table = fresh_table;
      TurnState fresh_state, reused_state;
      store_choice(fresh_state, step.message);
      store_choice(reused_state, step.message);

      const CardPlay fresh = SetCardPut(fresh_table, fresh_state, PlayContext{Side::local}, step.message);
      ASSERT_EQ(fresh.outcome, step.outcome) << step.name << ": " << fresh.error;
      SetCardPut(reused_table, reused_state, PlayContext{Side::local}, step.message, reused_play);
      expect_same_play(fresh, reused_play, step.name);
      EXPECT_EQ(fresh_table, reused_table) << step.name;
      EXPECT_EQ(fresh_state, reused_state) << step.name;
      if (fresh.outcome != PlayOutcome::capture) continue;

      const CaptureInput in{Side::local, fresh.zzok, fresh.ddadak, fresh.first_double};
      const CaptureResult fresh_capture = SetBoardMove(fresh_table, fresh_state, in);
      SetBoardMove(reused_table, reused_state, in, reused_capture);
      expect_same_capture(fresh_capture, reused_capture, step.name);
      earned_steal = earned_steal || !fresh_capture.steal_entries.empty();
      EXPECT_EQ(fresh_table, reused_table) << step.name;
      EXPECT_EQ(fresh_state, reused_state) << step.name;
    }
  }
  // The ppuk step earned a steal, so the list text really changed between steps.
  EXPECT_TRUE(earned_steal);
  EXPECT_EQ(reused_capture.steal_list, "-1|-1|-1|-1|-1|-1|-1|-1|");
}

TEST(ReusedResults, StealListTextAndSelectionReplaceWhatWasThere) {
  std::string text = "left over from an earlier turn|";
  format_steal_list(std::vector<int>{2, 49, 3, 4, 5, 48, 50, 2}, text);
  EXPECT_EQ(text, "2|49|3|4|5|48|50|2|");
  format_steal_list(std::vector<int>{-7, 2147483647}, text);
  EXPECT_EQ(text, format_steal_list(std::vector<int>{-7, 2147483647}));
  EXPECT_EQ(text, "-7|2147483647|-1|-1|-1|-1|-1|-1|");

  std::vector<Serial> taken{1, 2, 3};
  const std::vector<Serial> pile{2, 41, 6, 49, 47, 3};
  for (int count : {4, 1, 0, 2}) {
    select_stolen_junk(pile, count, taken);
    EXPECT_EQ(taken, select_stolen_junk(pile, count)) << count;
  }
}

TEST(ReusedResults, HandMarksAreResizedAndClearedForEachHand) {
  const Table t = build_table({.slots = {{0, {1}}, {1, {5}}}});
  const std::array<bool, kMonthCount> months{};
  std::vector<HandMarks> marks(14, HandMarks{true, true, true, true, true, true});
  for (const std::vector<Serial>& hand : {std::vector<Serial>{0, 4, 8, 9, 10}, std::vector<Serial>{44}}) {
    const std::vector<Serial> mission{8, 44};
    SetCardState(hand, t, months, mission, marks);
    EXPECT_EQ(marks, SetCardState(hand, t, months, mission));
  }
}

}  // namespace
}  // namespace gostop::match
