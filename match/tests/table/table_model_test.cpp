/*
 * Checks the table model from single move records up to the timing of whole batches. A record
 * applied with apply_move either changes hands, slots, piles and board order together or is
 * refused and leaves the table as it was. check_invariants returns an empty string for a
 * consistent table and a message otherwise, and many tests end with it. The later tests cover the
 * text snapshot, the screen places of cards and the re-layouts that DelaySort derives from a list
 * of moves.
 */
#include "match/table/table_model.h"

#include <gtest/gtest.h>

#include "match/table/invariants.h"
#include "match/table/layout.h"
#include "match/table/relayout.h"
#include "match/table/snapshot.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;
using testing::TableLayout;

TEST(TableModel, FreshTablesHoldAllCardsInTheDeck) {
  EXPECT_EQ(check_invariants(reset_table(Knowledge::full)), "");
  Table view = reset_table(Knowledge::seat_view);
  EXPECT_EQ(view.deck.size(), 51u);
  EXPECT_EQ(check_invariants(view), "");
  // A seat view knows no deck serials, so the face-down cards are written as one run with a count.
  // The comparison reaches to the end of the string, so the board must be empty too.
  EXPECT_EQ(snapshot(view).substr(snapshot(view).find(" d=")), " d=?x51 b=");
}

TEST(TableModel, DeckCardInASeatViewTakesTheHighestFaceDownCard) {
  Table view = reset_table(Knowledge::seat_view);
  // The deck holds only face-down entries, so the record supplies the serial: one entry leaves the
  // deck and 7 appears in slot 3.
  ASSERT_TRUE(apply_move(view, make_move(7, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 0, 400, 3), Side::local));
  EXPECT_EQ(view.deck.size(), 50u);
  EXPECT_EQ(view.slots[3], std::vector<Serial>{7});
  ASSERT_EQ(view.board.size(), 1u);
  EXPECT_EQ(view.board[0], (BoardCard{7, 3}));
  // A face-down draw to the opponent takes the top card as it is.
  ASSERT_TRUE(apply_move(view, make_move(kFaceDown, CARDPOS_DECK, CARDPOS_P2_HAND, CARDMOVE_MOVE, 0, 200),
                         Side::opponent));
  EXPECT_EQ(view.hand(Side::opponent), std::vector<Serial>{kFaceDown});
  // The total still adds up: 49 cards in the deck, one on the board and one in the opponent's hand
  // make 51.
  EXPECT_EQ(check_invariants(view), "");
}

TEST(TableModel, HiddenOpponentHandGivesUpARealCardBehindDummies) {
  Table view = reset_table(Knowledge::seat_view);
  // Three face-down hand cards leave 48 of the 51 for the deck; bomb dummies are extra and don't
  // count.
  view.deck.resize(48);
  view.hand(Side::opponent) = {kFaceDown, kFaceDown, kFaceDown, kBombDummy, kBombDummy, kBombDummy, kBombDummy};
  ASSERT_TRUE(apply_move(view, make_move(20, CARDPOS_P2_HAND, CARDPOS_SLOT, CARDMOVE_THROW, 0, 200, 0), Side::opponent));
  // One face-down entry stands for the 20 that was played. All four dummies stay, since a dummy
  // can't be the source of a real card.
  EXPECT_EQ(view.hand(Side::opponent),
            (std::vector<Serial>{kFaceDown, kFaceDown, kBombDummy, kBombDummy, kBombDummy, kBombDummy}));
  EXPECT_EQ(view.slots[0], std::vector<Serial>{20});
  // The dummy before the last card is skipped: the card before it receives the serial.
  view.hand(Side::opponent) = {kFaceDown, kFaceDown, kBombDummy};
  ASSERT_TRUE(apply_move(view, make_move(21, CARDPOS_P2_HAND, CARDPOS_SLOT, CARDMOVE_THROW, 0, 200, 1), Side::opponent));
  EXPECT_EQ(view.hand(Side::opponent), (std::vector<Serial>{kFaceDown, kBombDummy}));
}

TEST(TableModel, BoardPickUpKeepsSlotAndBoardOrder) {
  // Slot 2 is listed twice to interleave the board order: it becomes 4, 5, 8, 6 while slot 2 holds
  // 4, 5, 6. Taking 5 must close the gap in both lists without reordering either.
  Table t = build_table({.slots = {{2, {4, 5}}, {0, {8}}, {2, {6}}}});
  ASSERT_TRUE(apply_move(t, make_move(5, CARDPOS_SLOT, CARDPOS_P1_5, CARDMOVE_MOVE, 0, 200), Side::local));
  EXPECT_EQ(t.slots[2], (std::vector<Serial>{4, 6}));
  EXPECT_EQ(t.board, (std::vector<BoardCard>{{4, 2}, {8, 0}, {6, 2}}));
  EXPECT_EQ(t.pile(CARDPOS_P1_5), std::vector<Serial>{5});
  // Months count from 0 with four serials each, so month 1 is 4 to 7. Here 4 and 6 are left on the
  // board.
  EXPECT_EQ(first_slot_of_month(t, 1), 2);
  EXPECT_EQ(board_count_of_month(t, 1), 2);
  EXPECT_EQ(check_invariants(t), "");
}

TEST(TableModel, RecordsThatCannotBeCarriedOutChangeNothing) {
  const Table before = build_table({.local = {3}, .slots = {{0, {8}}}});
  struct Case {
    const char* name;
    stCARDMOVE move;
  };
  // In the slot cases card 3 really is in the hand, so only the destination is wrong. They would
  // catch a move that takes the card out of its source before checking where it goes.
  const std::vector<Case> cases{
      {"card not in the hand", make_move(9, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 0)},
      {"destination past the groups", make_move(3, CARDPOS_P1_HAND, CARDPOS_WAIT, CARDMOVE_MOVE, 0, 200)},
      {"slot out of range", make_move(3, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 12)},
      {"negative slot", make_move(3, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, -1)},
      {"unknown source", make_move(3, 40, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 0)},
      {"card not on the board", make_move(9, CARDPOS_SLOT, CARDPOS_P1_P, CARDMOVE_MOVE, 0, 200)},
      {"delete without a dummy", make_move(53, CARDPOS_P1_HAND, CARDPOS_P1_HAND, CARDMOVE_DELETE, 0, 0)},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh copy, so a failing one can't disturb the next.
    Table t = before;
    EXPECT_FALSE(apply_move(t, c.move, Side::local)) << c.name;
    EXPECT_EQ(t, before) << c.name;
  }
}

TEST(TableModel, CreateAndDeleteActOnThePlayerWhoseTurnItIs) {
  Table t = build_table({});
  // The record names the local hand, yet the dummy goes to the opponent, because the side passed
  // as the third argument decides.
  ASSERT_TRUE(apply_move(t, make_move(53, CARDPOS_P1_HAND, CARDPOS_P1_HAND, CARDMOVE_CREATE, 0, 0), Side::opponent));
  EXPECT_EQ(t.dummies(Side::opponent), 1);
  EXPECT_EQ(t.dummies(Side::local), 0);
  EXPECT_EQ(check_invariants(t), "");
  // A record with 51 removes the dummy that a record with 53 created, so the serials need not
  // match.
  ASSERT_TRUE(apply_move(t, make_move(51, CARDPOS_P2_HAND, CARDPOS_P2_HAND, CARDMOVE_DELETE, 0, 0), Side::opponent));
  EXPECT_EQ(t.dummies(Side::opponent), 0);
}

TEST(TableModel, LowestEmptySlot) {
  EXPECT_EQ(CheckNotCardBoard(build_table({.slots = {{0, {0}}, {1, {4}}, {2, {8}}, {3, {12}}}})), 4);
  TableLayout all;
  // Slot i gets serial 4 * i, the first card of month i, so all twelve slots are filled with
  // different cards.
  for (int i = 0; i < 12; ++i) all.slots.push_back({i, {4 * i}});
  EXPECT_EQ(CheckNotCardBoard(build_table(all)), -1);
}

TEST(Invariants, FindBreaches) {
  struct Case {
    const char* name;
    Table table;
  };
  std::vector<Case> cases;
  {
    Table t = build_table({});
    // The deck already holds 3, as build_table puts each unused card there.
    t.deck.push_back(3);
    cases.push_back({"a card twice", t});
  }
  {
    Table t = build_table({});
    t.deck.pop_back();
    cases.push_back({"a card missing", t});
  }
  {
    Table t = build_table({});
    t.deck.back() = kFaceDown;
    cases.push_back({"face-down card in a full model", t});
  }
  {
    Table t = reset_table(Knowledge::seat_view);
    // One card leaves the deck for the one added to the hand, so the total stays at 51 and only
    // the face-down card in the own hand is wrong.
    t.deck.pop_back();
    t.hand(Side::local).push_back(kFaceDown);
    cases.push_back({"face-down card in the own hand", t});
  }
  {
    // The builder leaves 2 out of the deck, so the card set is complete and only the pile is wrong
    // for its kind.
    Table t = build_table({.piles = {{CARDPOS_P1_KWANG, {2}}}});
    cases.push_back({"junk among the brights", t});
  }
  {
    Table t = build_table({.slots = {{1, {4}}}});
    // The slot list still has 4 in slot 1, so the two records of the board disagree.
    t.board[0].slot = 2;
    cases.push_back({"board order names a wrong slot", t});
  }
  {
    Table t = build_table({});
    t.deck.back() = 60;
    cases.push_back({"serial out of range", t});
  }
  {
    Table t = build_table({});
    t.deck.back() = kBombDummy;
    cases.push_back({"bomb dummy in the deck", t});
  }
  {
    Table t = build_table({.piles = {{CARDPOS_P2_10, {48}}}});
    cases.push_back({"bonus card among the animals", t});
  }
  {
    Table t = build_table({.slots = {{1, {4}}}});
    t.slots[1][0] = 5;
    cases.push_back({"slot list holds another card than the board names", t});
  }
  {
    Table t = build_table({.slots = {{1, {4}}}});
    t.slots[3].push_back(6);
    cases.push_back({"slot card missing from the board order", t});
  }
  // Only a non-empty message is required; which breach is reported first is left open.
  for (const auto& c : cases) EXPECT_NE(check_invariants(c.table), "") << c.name;
  EXPECT_EQ(check_invariants(build_table({.piles = {{CARDPOS_P2_P, {32, 2}}}})), "") << "32 may lie in the junk";
}

TEST(Snapshot, WritesEveryGroupOnOneLine) {
  Table t = build_table({.local = {3, 12}, .opponent = {45}, .slots = {{1, {8}}}, .piles = {{CARDPOS_P2_P, {41}}}});
  t.deck = {};
  const std::string s = snapshot(t);
  EXPECT_EQ(s.find('\n'), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(s.rfind("h0=3,12 h1=45 s0= s1=8 s2=", 0), 0u);
  EXPECT_NE(s.find(" p9=41 d= b=8"), std::string::npos);
}

struct PlaceCase {
  std::int32_t pos;
  int index;  // i (re-layout) or n - 1 (landing)
  int n;
  bool landing;
  Place expected;
};

// Each row compares one computed place exactly. The two functions can place the same card
// differently: the eleventh card of the local junk lands at x -489 and is re-laid to -449. In the
// local brights the cards stand 14 apart, so index 3 gives -1100 + 42 = -1058.
TEST(Layout, LandingAndRelayoutPlaces) {
  const std::vector<PlaceCase> cases{
      {CARDPOS_P1_KWANG, 0, 4, false, {-1100, -480, 10}},
      {CARDPOS_P1_KWANG, 3, 4, false, {-1058, -480, 13}},
      {CARDPOS_P2_KWANG, 2, 3, false, {-1060, -40, 12}},
      {CARDPOS_P1_P, 10, 11, true, {-489, -480, 61}},
      {CARDPOS_P1_P, 10, 11, false, {-449, -480, 20}},
      {CARDPOS_P2_HAND, 5, 6, true, {-140.5f, -60, 120}},
      {CARDPOS_P2_HAND, 6, 7, true, {-113.5f, -60, 120}},
      {CARDPOS_P1_HAND, 2, 3, false, {-839.5f, -621, 120}},
      {CARDPOS_DECK, 2, 3, false, {-604, -268, 32}},
  };
  for (const auto& c : cases) {
    auto p = c.landing ? landing_place(c.pos, c.n) : relayout_place(c.pos, c.index, c.n);
    // The place is optional and is dereferenced next, so a missing one has to stop the test.
    ASSERT_TRUE(p.has_value()) << c.pos << " " << c.index;
    EXPECT_EQ(*p, c.expected) << c.pos << " " << c.index << " " << c.n;
  }
  EXPECT_EQ(landing_place(CARDPOS_SLOT, 3, 10), (Place{-957 + 34, -214, 0}));
  EXPECT_FALSE(landing_place(CARDPOS_DECK, 1).has_value());
  EXPECT_FALSE(landing_place(CARDPOS_SLOT, 1, 12).has_value());
  // Valid indices run from 0 to n - 1, so index 3 of 3 has no place.
  EXPECT_FALSE(relayout_place(CARDPOS_P1_P, 3, 3).has_value());
  ASSERT_TRUE(selection_position(0).has_value());
  EXPECT_EQ(selection_position(0)->x, -814);
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

TEST(Relayout, LastMatchingMoveOfEachGroup) {
  const std::vector<stCARDMOVE> moves{
      make_move(0, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 0),
      make_move(5, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 600, 400, 1),
      make_move(53, CARDPOS_P1_HAND, CARDPOS_P1_HAND, CARDMOVE_CREATE, 0, 0),
      make_move(1, CARDPOS_SLOT, CARDPOS_P1_5, CARDMOVE_MOVE, 0, 200),
  };
  const auto r = DelaySort(moves, false);
  using G = Relayout::Group;
  // Each time comes from the start plus the length of a move. The turn gives all slots 600 + 400 =
  // 1000, replacing the earlier put; the hand adds 200 to its put, 0 + 200 + 200 = 400, and the
  // zero-length create doesn't replace that. The slot that lost a card is reported with that card,
  // 1.
  EXPECT_EQ(r, (std::vector<Relayout>{{G::local_hand, 400, kNoCard},
                                       {G::local_piles, 200, kNoCard},
                                       {G::board_slot_left, 200, 1},
                                       {G::all_board_slots, 1000, kNoCard}}));
  const std::vector<stCARDMOVE> deal{make_move(3, CARDPOS_DECK, CARDPOS_P1_HAND, CARDMOVE_DIVIDE, 100, 200)};
  // The same deal yields no re-layout with the flag set, and 100 + 200 + 200 = 500 for the hand
  // without it.
  EXPECT_TRUE(DelaySort(deal, true).empty());
  EXPECT_EQ(DelaySort(deal, false), (std::vector<Relayout>{{G::local_hand, 500, kNoCard}}));
}

}  // namespace
}  // namespace gostop::match
