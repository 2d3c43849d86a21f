/*
 * Checks what the capture step takes from the board after a card has been played and flipped,
 * where the cards go and which steals it lists. Each case builds a small table, describes the turn
 * in a PutCardMessage and sends both through play_and_capture, so SetBoardMove sees the state that
 * SetCardPut left behind. Table and TurnState are changed in place, and the assertions read them
 * next to the returned CaptureResult. Captured cards are compared as ordered lists: slot by slot,
 * and within a slot in the order they lie.
 */
#include "match/capture/capture_step.h"

#include <gtest/gtest.h>

#include "match/play/card_play.h"
#include "match/table/invariants.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;

// Hand cards from 36 upwards, to bring a hand to a wanted size. The serials must not also be
// placed on the table: nine of them already use 36 to 44.
std::vector<Serial> filler(size_t n) {
  std::vector<Serial> out;
  for (Serial s = 36; out.size() < n; ++s) out.push_back(s);
  return out;
}

// Plays a message and runs the capture step, as the controller does.
CaptureResult play_and_capture(Table& t, TurnState& s, PutCardMessage m, Side who = Side::local) {
  store_choice(s, m);
  CardPlay p = SetCardPut(t, s, PlayContext{who}, m);
  EXPECT_EQ(p.outcome, PlayOutcome::capture) << p.error;
  return SetBoardMove(t, s, CaptureInput{who, p.zzok, p.ddadak, p.first_double});
}

// A board value of -1 means that no card was chosen. TurnCard has four places for flipped cards; a
// test with a second flip fills TurnCard[1] afterwards.
PutCardMessage msg(Serial put, Serial board, Serial flip) {
  PutCardMessage m;
  m.CardPut = put;
  m.CardBoard = board;
  m.TurnCard = {flip, -1, -1, -1};
  return m;
}

TEST(CaptureStep, TwoSlotsOfTwoCardsAreTaken) {
  // Nine filler cards and 0 make the ten cards of a full hand, which this case needs for
  // first_double_voice.
  std::vector<Serial> hand = filler(9);
  hand.push_back(0);
  // 24 matches neither the played nor the flipped card and stays behind, so the board is not
  // cleared and no steal is listed.
  Table t = build_table({.local = hand, .slots = {{0, {1}}, {1, {4}}, {2, {24}}}, .deck_top = {5}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(0, -1, 5));
  ASSERT_EQ(c.moves.size(), 4u);
  for (const auto& m : c.moves) {
    EXPECT_EQ(m.nFROM_POS, CARDPOS_SLOT);
    EXPECT_EQ(m.nMOVETYPE, CARDMOVE_MOVE);
    EXPECT_EQ(m.nSTARTDELAY, 0);
    EXPECT_EQ(m.nPLAYINGTIME, 200);
  }
  EXPECT_EQ(c.captured, (std::vector<Serial>{1, 0, 4, 5}));
  EXPECT_EQ(t.pile(CARDPOS_P1_KWANG), std::vector<Serial>{0});
  EXPECT_EQ(t.pile(CARDPOS_P1_5), (std::vector<Serial>{1, 5}));
  EXPECT_EQ(t.pile(CARDPOS_P1_10), std::vector<Serial>{4});
  // Months are counted from zero here: cards 0 and 1 set entry 0, cards 4 and 5 set entry 1.
  EXPECT_TRUE(s.arCheckMonth[0]);
  EXPECT_TRUE(s.arCheckMonth[1]);
  EXPECT_TRUE(c.first_double_voice);
  // The list has eight places, each closed by a bar, and unused ones hold -1.
  EXPECT_EQ(c.steal_list, "-1|-1|-1|-1|-1|-1|-1|-1|");
  EXPECT_EQ(s.BoardPutCard, kNoCard);
  EXPECT_EQ(s.BoardTurnCard, kNoCard);
  EXPECT_EQ(check_invariants(t), "");
}

TEST(CaptureStep, OpponentCapturesIntoOddPiles) {
  Table t = build_table({.opponent = {44, 36, 37}, .slots = {{3, {47}}}, .deck_top = {20}});
  TurnState s;
  play_and_capture(t, s, msg(44, -1, 20), Side::opponent);
  EXPECT_EQ(t.pile(CARDPOS_P2_KWANG), std::vector<Serial>{44});
  EXPECT_EQ(t.pile(CARDPOS_P2_P), std::vector<Serial>{47});
}

TEST(CaptureStep, ChosenCardAndPlayedCardAreTakenTheThirdStays) {
  Table t = build_table({.local = {8, 36, 37}, .slots = {{0, {9, 10}}}, .deck_top = {30}});
  TurnState s;
  // 8 meets both 9 and 10, and the message names 10, so 9 has to stay in the slot.
  const CaptureResult c = play_and_capture(t, s, msg(8, 10, 30));
  EXPECT_EQ(c.captured, (std::vector<Serial>{10, 8}));
  EXPECT_EQ(t.slots[0], std::vector<Serial>{9});
}

TEST(CaptureStep, ThreeCardsWithoutAChoiceStayTogether) {
  // The flipped 2 lands on the pair 1 and 0, which turns a sure capture into a ppuk: three cards
  // of one month stay until the fourth comes.
  Table t = build_table({.local = {0, 36, 37}, .slots = {{2, {1}}}, .deck_top = {2}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(0, -1, 2));
  EXPECT_TRUE(c.captured.empty());
  EXPECT_EQ(t.slots[2], (std::vector<Serial>{1, 0, 2}));
}

TEST(CaptureStep, BonusFlippedOntoALoneThrownCardIsStillTakenAndListed) {
  // The last entry of deck_top is the top card, so 48 is flipped first and 30 after it. 20 matches
  // nothing and goes to the free slot 1, where the bonus card is laid on it; only the bonus card
  // leaves again.
  Table t = build_table({.local = {20, 36, 37}, .slots = {{0, {0}}}, .deck_top = {30, 48}});
  TurnState s;
  PutCardMessage m = msg(20, -1, 48);
  m.TurnCard[1] = 30;
  const CaptureResult c = play_and_capture(t, s, m);
  EXPECT_EQ(c.captured, std::vector<Serial>{48});
  EXPECT_EQ(c.steal_entries, std::vector<int>{48});
  EXPECT_EQ(c.steal_list, "48|-1|-1|-1|-1|-1|-1|-1|");
  EXPECT_EQ(t.slots[1], std::vector<Serial>{20});
}

struct PpukCase {
  // For the local player, who captures here, 1 marks a ppuk of their own and lists entry 2 twice;
  // 2 lists it once.
  std::int32_t owner;  // arCheckBbuk value of the month
  std::vector<int> steals;
};

TEST(CaptureStep, EatingAPpukStealsOnceOrTwiceForOnesOwn) {
  const std::vector<PpukCase> cases{{2, {2}}, {1, {2, 2}}};
  for (const auto& c : cases) {
    Table t = build_table({.local = {3, 36, 37}, .slots = {{6, {0, 1, 2}}}, .deck_top = {30}});
    TurnState s;
    s.arCheckBbuk[0] = c.owner;
    const CaptureResult r = play_and_capture(t, s, msg(3, -1, 30));
    EXPECT_EQ(r.captured, (std::vector<Serial>{0, 1, 2, 3})) << c.owner;
    EXPECT_EQ(r.steal_entries, c.steals) << c.owner;
  }
}

TEST(CaptureStep, BombStealsLikeAnEatenPpuk) {
  // Three cards from the hand join 7, so all four of the month are taken. 36 remains in the hand
  // because the last card would list no steal.
  Table t = build_table({.local = {4, 5, 6, 36}, .slots = {{1, {7}}}, .deck_top = {30}});
  TurnState s;
  PutCardMessage m = msg(4, -1, 30);
  m.CardPut2 = 5;
  m.CardPut3 = 6;
  const CaptureResult r = play_and_capture(t, s, m);
  EXPECT_EQ(r.captured.size(), 4u);
  EXPECT_EQ(r.steal_entries, std::vector<int>{2});
}

TEST(CaptureStep, TheLastCardStealsNothing) {
  // 12 and 13 pair up on their own as in the zzok case below, but the hand is empty afterwards, so
  // the list stays blank.
  Table t = build_table({.local = {12}, .slots = {{0, {0}}}, .deck_top = {13}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(12, -1, 13));
  EXPECT_TRUE(c.last_card);
  EXPECT_EQ(c.steal_list, "-1|-1|-1|-1|-1|-1|-1|-1|");
  EXPECT_EQ(c.captured.size(), 2u);
}

TEST(CaptureStep, ZzokAndClearedBoardAreListed) {
  // The board starts empty and 13 falls on the 12 just thrown. Both are taken and nothing remains,
  // which gives entry 3 for the zzok and 4 for the cleared board.
  Table t = build_table({.local = {12, 36}, .deck_top = {13}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(12, -1, 13));
  EXPECT_TRUE(c.board_cleared);
  EXPECT_EQ(c.steal_entries, (std::vector<int>{3, 4}));
  EXPECT_EQ(c.steal_list, "3|4|-1|-1|-1|-1|-1|-1|");
}

TEST(CaptureStep, DdadakIsListed) {
  // 40 keeps the board from being cleared and 36 keeps this from being the last card, so entry 5
  // stands alone.
  Table t = build_table({.local = {2, 36}, .slots = {{4, {0, 1}}, {5, {40}}}, .deck_top = {3}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(2, 1, 3));
  EXPECT_EQ(c.captured.size(), 4u);
  EXPECT_EQ(c.steal_entries, std::vector<int>{5}) << "played and flipped of one month: no ppuk eaten";
}

TEST(CaptureStep, AfterADummyAFlippedBonusInSlotZeroIsTakenAlone) {
  // The dummy puts no card on the board. 49 falls into slot 0 and must leave without 12, while the
  // second flip, 8, takes 9 from slot 4.
  Table t = build_table({.local = {36, kBombDummy}, .slots = {{0, {12}}, {4, {9}}}, .deck_top = {8, 49}});
  TurnState s;
  PutCardMessage m = msg(kBombDummy, -1, 49);
  m.TurnCard[1] = 8;
  const CaptureResult c = play_and_capture(t, s, m);
  EXPECT_EQ(c.captured, (std::vector<Serial>{49, 9, 8}));
  EXPECT_EQ(t.slots[0], std::vector<Serial>{12});
  EXPECT_EQ(c.steal_entries, std::vector<int>{49});
  EXPECT_EQ(check_invariants(t), "");
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

// After a bomb dummy, a slot whose last card is a bonus card counts as matched and is taken
// whole, even when it holds a ppuk; a bonus card third in a four-card slot does not count.
TEST(CaptureStep, AfterADummyBonusCardsDecideWhichOldSlotsAreTaken) {
  Table t = build_table({.local = {36, kBombDummy},
                         .slots = {{3, {0, 1, 2, 48}}, {5, {4, 5, 49, 6}}, {7, {9}}},
                         .deck_top = {8}});
  TurnState s;
  const CaptureResult c = play_and_capture(t, s, msg(kBombDummy, -1, 8));
  EXPECT_EQ(c.captured, (std::vector<Serial>{0, 1, 2, 48, 9, 8}));
  EXPECT_EQ(t.slots[5], (std::vector<Serial>{4, 5, 49, 6}));
  // Only the bonus card is listed: the ppuk of 0, 1 and 2 taken along with it adds no entry 2.
  EXPECT_EQ(c.steal_entries, std::vector<int>{48});
}

}  // namespace
}  // namespace gostop::match
