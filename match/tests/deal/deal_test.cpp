/*
 * Follows a deal from the text payload to the tidied opening board. The payload is parsed into
 * DealCards, deal_moves turns these into timed card moves, and DivideCheckBoard then examines the
 * board, gathers cards of one month and replaces bonus cards, round after round until
 * next_check_ms is 0. A DivideZoker supplies the replacements and is used up from the front, so
 * its order has to match the order in which the deck gives them. Further cases cover the search
 * for four cards of a month and the split of one deal into the view of each seat.
 */
#include <gtest/gtest.h>

#include "match/deal/deal_message.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/opening_board.h"
#include "match/table/invariants.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;

// A deal as one seat sees it: own cards known, the opponent's hand all face down, and no bonus
// card on the board that would need a replacement.
DealCards sample_deal() {
  DealCards d;
  d.board = {0, 4, 8, 12, 16, 20, 24, 28};
  d.local = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37};
  d.opponent.fill(kFaceDown);
  d.replacements = {kNoCard, kNoCard, kNoCard};
  return d;
}

TEST(Deal, PayloadRoundTripAndFieldOrder) {
  // The 21 fields follow the deal order and not the struct: board 0 to 12, five hand cards 1 to
  // 17, board 16 to 28, five hand cards 21 to 37, then three replacements. The opponent's hand is
  // not part of it.
  const std::string text = "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|40|-1|-1|";
  std::string error;
  auto d = parse_divide_card(text, &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->board, (std::array<Serial, 8>{0, 4, 8, 12, 16, 20, 24, 28}));
  EXPECT_EQ(d->local, (std::array<Serial, 10>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37}));
  EXPECT_EQ(d->replacements, (std::array<Serial, 3>{40, -1, -1}));
  EXPECT_EQ(divide_card_payload(*d), text);
}

TEST(Deal, PayloadErrors) {
  // -1 is allowed only among the three replacements. The last entry has the right number of
  // fields, but its 99999999999 does not fit in 32 bits and must be refused, not cut down to some
  // other serial.
  const std::vector<std::string> bad{
      "",
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|40|-1|",         // 20 fields
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|40|-1|-1|-1|",  // 22 fields
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|x|-1|-1|",      // not a number
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|-1|40|-1|-1|",     // hand card -1
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|52|40|-1|-1|",     // face-down in the deal
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|40|-1|51|",     // dummy as replacement
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|40||-1|",       // empty field
      "0|4|8|12|1|5|9|13|17|16|20|24|28|21|25|29|33|37|99999999999|-1|-1|",
  };
  for (const auto& text : bad) {
    std::string error;
    EXPECT_FALSE(parse_divide_card(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

struct DealOrderCase {
  bool local_first;
  int i;
  std::int32_t to;
  Serial card;
  // Compared only for moves to the board; hand moves carry 0 in the table.
  std::int32_t slot;
};

TEST(Deal, TwentyEightMovesInDealOrder) {
  const DealCards d = sample_deal();
  // The moves run in blocks: 0 to 3 board, 4 to 8 first player, 9 to 13 second player, 14 to 17
  // board, 18 to 22 first player, 23 to 27 second player. With the local player second, move 13 is
  // therefore the fifth local card, 17.
  const std::vector<DealOrderCase> cases{
      {true, 0, CARDPOS_SLOT, 0, 0},          {true, 3, CARDPOS_SLOT, 12, 3},
      {true, 4, CARDPOS_P1_HAND, 1, 0},       {true, 8, CARDPOS_P1_HAND, 17, 0},
      {true, 9, CARDPOS_P2_HAND, kFaceDown, 0}, {true, 14, CARDPOS_SLOT, 16, 4},
      {true, 17, CARDPOS_SLOT, 28, 7},        {true, 18, CARDPOS_P1_HAND, 21, 0},
      {true, 23, CARDPOS_P2_HAND, kFaceDown, 0}, {false, 4, CARDPOS_P2_HAND, kFaceDown, 0},
      {false, 9, CARDPOS_P1_HAND, 1, 0},      {false, 13, CARDPOS_P1_HAND, 17, 0},
      {false, 22, CARDPOS_P2_HAND, kFaceDown, 0}, {false, 23, CARDPOS_P1_HAND, 21, 0},
      {false, 27, CARDPOS_P1_HAND, 37, 0},
  };
  for (bool first : {true, false}) {
    const auto moves = deal_moves(d, first);
    ASSERT_EQ(moves.size(), 28u);
    for (int i = 0; i < 28; ++i) {
      const auto& m = moves[static_cast<size_t>(i)];
      EXPECT_EQ(m.nFROM_POS, CARDPOS_DECK);
      EXPECT_EQ(m.nMOVETYPE, CARDMOVE_DIVIDE);
      // One card starts every 100 ms: the last one, i = 27, starts at 2800 and ends at 3000,
      // before the settle time of 3300 is over.
      EXPECT_EQ(m.nSTARTDELAY, 100 * i + 100);
      EXPECT_EQ(m.nPLAYINGTIME, 200);
    }
  }
  for (const auto& c : cases) {
    const auto m = deal_moves(d, c.local_first)[static_cast<size_t>(c.i)];
    EXPECT_EQ(m.nTO_POS, c.to) << c.local_first << " " << c.i;
    EXPECT_EQ(m.serial(), c.card) << c.local_first << " " << c.i;
    if (c.to == CARDPOS_SLOT) {
      EXPECT_EQ(m.nBOARDINDEX, c.slot) << c.i;
    }
  }
  EXPECT_EQ(kDealSettleMs, 3300);
}

TEST(Deal, DealtSeatViewIsConsistent) {
  Table view = reset_table(Knowledge::seat_view);
  EXPECT_EQ(apply_moves(view, deal_moves(sample_deal(), false), Side::local), 28);
  EXPECT_EQ(view.hand(Side::local).size(), 10u);
  EXPECT_EQ(view.hand(Side::opponent), std::vector<Serial>(10, kFaceDown));
  // 48 month cards and 3 bonus cards make 51; 28 dealt leaves 23.
  EXPECT_EQ(view.deck.size(), 23u);
  EXPECT_EQ(check_invariants(view), "");
}

TEST(OpeningBoard, ThreeCardsOfAMonthGatherInTheFirstCardsSlot) {
  // 9, 10 and 11 lie in slots 0, 2 and 4. The first of them stays where it is, so two moves are
  // enough, and 0, 20 and 24 are left alone.
  Table t = build_table({.slots = {{0, {9}}, {1, {0}}, {2, {10}}, {3, {20}}, {4, {11}}, {5, {24}}}});
  DivideZoker none;
  const auto round = DivideCheckBoard(t, true, none);
  ASSERT_EQ(round.gather_moves.size(), 2u);
  for (const auto& m : round.gather_moves) {
    EXPECT_EQ(m.nFROM_POS, CARDPOS_SLOT);
    EXPECT_EQ(m.nTO_POS, CARDPOS_SLOT);
    EXPECT_EQ(m.nBOARDINDEX, 0);
    EXPECT_EQ(m.nMOVETYPE, CARDMOVE_MOVE);
  }
  EXPECT_EQ(t.slots[0], (std::vector<Serial>{9, 10, 11}));
  EXPECT_TRUE(t.slots[2].empty());
  EXPECT_EQ(round.next_check_ms, 0);
}

TEST(OpeningBoard, FourOfAMonthStaysAsDealt) {
  Table t = build_table({.slots = {{0, {0}}, {1, {1}}, {2, {2}}, {3, {3}}}});
  DivideZoker none;
  EXPECT_TRUE(DivideCheckBoard(t, true, none).gather_moves.empty());
  // 0 is a hit here, the first month, so a caller must not read it as none found.
  EXPECT_EQ(board_four_of_a_month(t), 0);
}

TEST(OpeningBoard, BonusCardsGoToTheFirstPlayerAndAreReplaced) {
  // 5 is the top of the deck and so comes first in the replacement list as well. It goes to slot
  // 1, where 48 lay, and 45 to slot 3 in place of 49.
  Table t = build_table({.slots = {{0, {0}}, {1, {48}}, {2, {8}}, {3, {49}}, {4, {12}}},
                         .deck_top = {45, 5}});
  DivideZoker zoker({5, 45});
  // The second argument tells whether the local player goes first. With false the bonus cards
  // belong to the opponent.
  const auto round = DivideCheckBoard(t, false, zoker);
  ASSERT_EQ(round.bonus_moves.size(), 2u);
  EXPECT_EQ(round.bonus_moves[0].serial(), 48);
  EXPECT_EQ(round.bonus_moves[1].serial(), 49);
  for (const auto& m : round.bonus_moves) EXPECT_EQ(m.nTO_POS, CARDPOS_P2_P);
  ASSERT_EQ(round.replacement_moves.size(), 2u);
  EXPECT_EQ(round.replacement_moves[0].serial(), 5);
  EXPECT_EQ(round.replacement_moves[0].nBOARDINDEX, 1);
  EXPECT_EQ(round.replacement_moves[1].serial(), 45);
  EXPECT_EQ(round.replacement_moves[1].nBOARDINDEX, 3);
  // Replacements start 100 ms apart. A next_check_ms above 0 asks for another examination, since a
  // new card may match the board or be a bonus card itself.
  EXPECT_EQ(round.replacement_at_ms, (std::vector<std::int64_t>{0, 100}));
  EXPECT_EQ(round.next_check_ms, 700);
  EXPECT_TRUE(zoker.empty());
  // 5 and 45 share no month with the board: the next examination ends the tidy.
  const auto again = DivideCheckBoard(t, false, zoker);
  EXPECT_EQ(again.next_check_ms, 0);
  EXPECT_EQ(check_invariants(t), "");
}

TEST(OpeningBoard, ReplacementThatIsABonusCardIsHandledInTheNextRound) {
  Table t = build_table({.slots = {{0, {0}}, {1, {48}}, {2, {8}}}, .deck_top = {9, 50}});
  DivideZoker zoker({50, 9});
  const auto rounds = tidy_opening_board(t, true, zoker);
  // Round one swaps 48 for 50, round two swaps 50 for 9, and round three gathers 9 with 8 and ends
  // the tidy.
  ASSERT_EQ(rounds.size(), 3u);
  EXPECT_EQ(t.pile(CARDPOS_P1_P), (std::vector<Serial>{48, 50}));
  // 9 arrives in slot 1 and joins 8 in slot 2 in the next examination.
  EXPECT_EQ(t.slots[2], (std::vector<Serial>{8, 9}));
  EXPECT_EQ(check_invariants(t), "");
}

TEST(OpeningBoard, ReplacementListRemovesOnlyItsFirstEntry) {
  DivideZoker z({5, 45});
  EXPECT_EQ(z.text(), "5|45|");
  EXPECT_EQ(z.take_first(), 5);
  EXPECT_EQ(z.text(), "45|");
  EXPECT_EQ(z.take_first(), 45);
  // An exhausted list gives kNoCard, so taking once too often does no harm to the list.
  EXPECT_EQ(z.take_first(), kNoCard);
}

TEST(OpeningBoard, ServerComputesOnlyTheReplacementsNeeded) {
  Table t = build_table({.slots = {{0, {0}}, {1, {48}}}, .deck_top = {7, 49, 20}});
  // 20 (the top) replaces 48; the cards below it are not named.
  EXPECT_EQ(replacements_needed(t, true), std::vector<Serial>{20});
  Table chain = build_table({.slots = {{0, {0}}, {1, {48}}}, .deck_top = {7, 49}});
  // 49 replaces 48 and needs a replacement itself: 7.
  EXPECT_EQ(replacements_needed(chain, true), (std::vector<Serial>{49, 7}));
}

TEST(FourOfAMonth, FirstMonthHeldFourTimesInHandOrder) {
  // Months 2 and 6 are both complete, and 6 appears and is completed first in the hand. The lower
  // month still wins, with its cards in the order they are held: 5, 6, 4, 7.
  EXPECT_EQ(four_card_of_hand(std::vector<Serial>{22, 5, 20, 6, 23, 4, 21, 7}),
            (std::array<Serial, 4>{5, 6, 4, 7}));
  EXPECT_EQ(four_card_of_hand(std::vector<Serial>{0, 1, 2, 48}), (std::array<Serial, 4>{-1, -1, -1, -1}));
  // These four serials share the quotient 12 but are no month, so they must not count.
  EXPECT_FALSE(has_four_of_a_month(std::vector<Serial>{48, 49, 50, 51}));
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

TEST(Deal, EachSeatReceivesItsOwnCardsAndTheSameBoard) {
  Table full = testing::build_table({});
  const DealCards d = deal_from_top(full, true);
  const DealCards mine = seat_deal(d, true);
  const DealCards theirs = seat_deal(d, false);
  // Both seats must agree on the board, while each gets its own half of the hands and sees the
  // other only as face-down cards.
  EXPECT_EQ(mine.board, theirs.board);
  EXPECT_EQ(mine.local, d.local);
  EXPECT_EQ(theirs.local, d.opponent);
  EXPECT_EQ(theirs.opponent, mine.opponent);
  for (Serial s : mine.opponent) EXPECT_EQ(s, kFaceDown);
  // The top card of the deck is the first board card.
  EXPECT_EQ(d.board[0], full.deck.back());
}

}  // namespace
}  // namespace gostop::match
