// The timed capture step and combination check applying the rules core's results to the table.
#include <gtest/gtest.h>

#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Drives SetBoardMove on a table whose model and turn state live in this fixture. The steal and
// mission hooks are replaced by recorders, so a test can compare what the capture step reports
// with what it does to the cards.
class CaptureStep : public ::testing::Test, public TableFixture {
 protected:
  void SetUp() override {
    // The context keeps pointers to `model` and `state`, so later changes to these members are
    // what the capture step reads.
    model = match::reset_table(match::Knowledge::seat_view);
    t().bind_model(model, state);
    t().GameClear(false);
    t().capture.steal = [this](std::int64_t, std::int64_t delay, const std::string& list, bool) {
      steal_delay = delay;
      steal_list = list;
    };
    // The delay is checked inside the hook, so a test that captures cards also asserts the 0.2 s
    // without saying so.
    t().capture.mission_check = [this](std::int64_t, float delay, match::Serial s) {
      EXPECT_FLOAT_EQ(delay, 0.2f);
      mission_cards.push_back(s);
    };
  }
  // Deals `serial` from the deck into `to` on the model and on the table alike.
  void place(match::Serial serial, std::int32_t to, int slot = 0) {
    // The model and the table must agree before a capture. A failed ASSERT leaves only this
    // helper: the table move is skipped, but the calling test runs on.
    const auto m = match::make_move(serial, match::CARDPOS_DECK, to, match::CARDMOVE_MOVE, 0, 200, slot);
    ASSERT_TRUE(match::apply_move(model, m, match::Side::local));
    gm().queue_move(m);
  }
  void settle() {
    // The dealing moves take 200 ms, so they are over before the piles are laid out; the last 0.1
    // s lets that layout finish.
    advance(0.5);
    cm().myboard_Sort();
    cm().yourboard_Sort();
    advance(0.1);
  }
  bool queued(std::int32_t effect) { return t().ani.running(effect); }

  match::Table model;
  match::TurnState state;
  std::string steal_list;
  // Starts at -1 so that a hook that was not called differs from one called with delay 0.
  std::int64_t steal_delay = -1;
  std::vector<match::Serial> mission_cards;
};

// Timeline with a delay of 0.1 s: at 0.05 s both cards still lie on the board, at 0.15 s they are
// captured and the steal list is out, and the clean effect is running only by 0.4 s, when
// BoardPutCard is reset too.
TEST_F(CaptureStep, ClearingTheBoardStartsTheCleanEffectAndListsIt) {
  place(1, match::CARDPOS_SLOT, 0);
  place(0, match::CARDPOS_SLOT, 0);  // the played card on its partner
  place(20, match::CARDPOS_P1_HAND);
  settle();
  state.BoardPutCard = 0;
  t().capture.SetBoardMove(kLocal, false, false, false, 0.1f);
  advance(0.05);
  EXPECT_EQ(cm().board.size(), 2u);  // waits its delay
  advance(0.1);
  EXPECT_TRUE(cm().board.empty());
  // Eight entries, each closed by a bar, with -1 in the seven unused ones.
  EXPECT_EQ(steal_list, "3|-1|-1|-1|-1|-1|-1|-1|");
  EXPECT_EQ(steal_delay, 500);
  // The order is that of the slot, partner first, and not the played card first.
  EXPECT_EQ(mission_cards, (std::vector<match::Serial>{1, 0}));
  EXPECT_FALSE(queued(match::ANI_CLEAN));
  advance(0.25);
  EXPECT_TRUE(queued(match::ANI_CLEAN));
  EXPECT_EQ(state.BoardPutCard, match::kNoCard);
  advance(0.5);
  EXPECT_EQ(t().check_settled(), "");
  ASSERT_EQ(cm().mygwang.size(), 1u);
  EXPECT_EQ(cm().mygwang[0]->cardSerial, 0);
  EXPECT_FLOAT_EQ(cm().mybelt[0]->node().position().x, -780.0f);
}

// No hand card is dealt and the second argument is true. Card 30 in slot 5 matches nothing, so it
// must still lie there after the capture.
TEST_F(CaptureStep, CapturingWithTheLastCardStealsNothing) {
  place(1, match::CARDPOS_SLOT, 3);
  place(0, match::CARDPOS_SLOT, 3);
  place(30, match::CARDPOS_SLOT, 5);
  settle();
  state.BoardPutCard = 0;
  t().capture.SetBoardMove(kLocal, true, false, false, 0.0f);
  advance(0.1);
  EXPECT_EQ(steal_list, "-1|-1|-1|-1|-1|-1|-1|-1|");
  advance(0.6);
  EXPECT_EQ(t().check_settled(), "");
  EXPECT_EQ(cm().BoardSlot[5].lCard.size(), 1u);
}

// The pair 4 and 5 splits by kind: one goes to the opponent's animals, the other to the ribbons.
TEST_F(CaptureStep, OpponentsCaptureGoesToTheOpponentsPiles) {
  place(4, match::CARDPOS_SLOT, 2);
  place(5, match::CARDPOS_SLOT, 2);
  place(20, match::CARDPOS_P1_HAND);
  place(52, match::CARDPOS_P2_HAND);
  settle();
  state.BoardPutCard = 5;
  t().capture.SetBoardMove(kOpponent, false, false, false, 0.0f);
  advance(1.0);
  EXPECT_EQ(cm().youranimal.size(), 1u);
  EXPECT_EQ(cm().yourbelt.size(), 1u);
  EXPECT_FLOAT_EQ(cm().yourbelt[0]->node().position().y, -40.0f);
  EXPECT_EQ(t().check_settled(), "");
}

// `played` goes into BoardPutCard and `partner` is laid in the slot before it; the three lists are
// piles held before the capture.
struct ComboCase {
  const char* name;
  std::vector<match::Serial> my_animals;
  std::vector<match::Serial> your_animals;
  std::vector<match::Serial> my_brights;
  match::Serial played;
  match::Serial partner;
  std::int32_t expected;  // -1: nothing
};

class Combination : public CaptureStep, public ::testing::WithParamInterface<ComboCase> {};

// Runs one capture on prepared piles and looks twice: at 0.2 s no effect may run yet, at 0.5 s the
// expected one must.
TEST_P(Combination, StartsTheEffectOfWhatWasCaptured) {
  const ComboCase& c = GetParam();
  for (match::Serial s : c.my_animals) place(s, match::CARDPOS_P1_10);
  for (match::Serial s : c.your_animals) place(s, match::CARDPOS_P2_10);
  for (match::Serial s : c.my_brights) place(s, match::CARDPOS_P1_KWANG);
  place(c.partner, match::CARDPOS_SLOT, 4);
  place(c.played, match::CARDPOS_SLOT, 4);
  place(45, match::CARDPOS_P1_HAND);
  settle();
  state.BoardPutCard = c.played;
  t().capture.SetBoardMove(kLocal, false, false, false, 0.0f);
  advance(0.2);
  for (std::int32_t e = 0; e <= 18; ++e) EXPECT_FALSE(queued(e)) << e;  // the check waits 0.3 s
  advance(0.3);
  // Comparing the whole range also catches an extra effect; with expected -1 none of the nineteen
  // may run.
  for (std::int32_t e = 0; e <= 18; ++e) EXPECT_EQ(queued(e), e == c.expected) << e;
  EXPECT_EQ(t().ani.Dan, 0);
  EXPECT_EQ(t().ani.Gwang, 0);
}

// Card 29 completes 4 and 12 in the first case, makes two of the three in the second, and counts
// for nothing in the third because the opponent holds 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, Combination,
    ::testing::Values(ComboCase{"Godori", {4, 12}, {}, {}, 29, 30, match::ANI_GODORI},
                      ComboCase{"GodoriChance", {4}, {}, {}, 29, 30, match::ANI_GODORICHANCE},
                      ComboCase{"NothingWhenTheOpponentHoldsOne", {4}, {12}, {}, 29, 30, -1},
                      ComboCase{"ThirdBright", {}, {}, {0, 8}, 28, 31, match::ANI_TGWANG}),
    [](const auto& info) { return std::string(info.param.name); });

// The opponent ends with 4 and 29, the same pair that gives the local player ANI_GODORICHANCE. On
// this side it starts the warning, and Dan is 1 instead of 0.
TEST_F(CaptureStep, OpponentsSetsAreDrawnAtTheOpponentsPlace) {
  place(4, match::CARDPOS_P2_10);
  place(30, match::CARDPOS_SLOT, 4);
  place(29, match::CARDPOS_SLOT, 4);
  place(52, match::CARDPOS_P2_HAND);
  settle();
  state.BoardPutCard = 29;
  t().capture.SetBoardMove(kOpponent, false, false, false, 0.0f);
  advance(0.6);
  EXPECT_TRUE(queued(match::ANI_GODORIWARNING));
  EXPECT_EQ(t().ani.Dan, 1);
}

TEST_F(CaptureStep, WithoutABoundModelNothingHappens) {
  match::Table other = match::reset_table(match::Knowledge::seat_view);
  // bind_model is not called on this second table, so the routine finds no model and logs that. It
  // shares `app`, which is why the line shows up in the fixture's log.
  GameTable lone(app, runtime, runtime.ui_root(), routines);
  lone.capture.SetBoardMove(kLocal, false, false, false, 0.0f);
  advance(0.1);
  EXPECT_TRUE(app.log.contains("SetBoardMove: no table model bound"));
}

}  // namespace
}  // namespace gostop::table::testing
