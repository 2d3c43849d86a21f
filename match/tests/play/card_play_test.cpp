/*
 * Checks one card play on a table built by hand: the played card goes to a slot, the deck is
 * flipped, and the returned moves, events and delays are compared with expected values. The play
 * tests build a Table and a new TurnState, send a message through the play() helper and then read
 * the result together with the changed table and state. Captured cards still lie in their slots at
 * this point, because taking them is a later step. A play that stops for a choice is finished by a
 * second message on the same table and state. The last tests cover the message text, the stored
 * choice, the junk test and the flips read from the deck.
 */
#include "match/play/card_play.h"

#include <gtest/gtest.h>

#include "match/table/invariants.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;

// Ten cards in the local hand (a first turn) that match nothing used below.
std::vector<Serial> first_hand(std::vector<Serial> lead) {
  // Eleven fillers are enough even for an empty lead, which uses ten of them. A lead of {0}
  // becomes 0 followed by 36 to 44.
  const std::vector<Serial> filler{36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  for (Serial f : filler) {
    // The loop stops at a size of exactly 10, so lead must not hold more than ten cards.
    if (lead.size() == 10) break;
    lead.push_back(f);
  }
  return lead;
}

// The defaults fit the play of a single card; put2 and put3 are given for a bomb. A board of -1
// means that no board card was chosen, and a put of -1 marks the message that completes a waiting
// choice. The flips stand in the order in which they leave the deck, filled up with -1.
PutCardMessage msg(Serial put, Serial board, std::array<Serial, 4> flips, Serial put2 = -1, Serial put3 = -1) {
  PutCardMessage m;
  m.unique = 1;
  m.CardPut = put;
  m.CardPut2 = put2;
  m.CardPut3 = put3;
  m.CardBoard = board;
  m.TurnCard = flips;
  return m;
}

CardPlay play(Table& t, TurnState& s, const PutCardMessage& m, Side who = Side::local) {
  // Storing comes first, so that SetCardPut runs on a state that already holds the board choice.
  store_choice(s, m);
  return SetCardPut(t, s, PlayContext{who}, m);
}

TEST(CardPlay, SingleMatchThenFlipOfAnotherMonth) {
  // A month has four consecutive serials, so 0 and 1 belong together, and so do 4 and 5. The last
  // entry of deck_top is the top of the deck.
  Table t = build_table({.local = first_hand({0}), .slots = {{0, {1}}, {1, {4}}}, .deck_top = {5}});
  TurnState s;
  const CardPlay p = play(t, s, msg(0, -1, {5, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  ASSERT_EQ(p.moves.size(), 2u);
  EXPECT_EQ(p.moves[0], make_move(0, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 0));
  // The numbers after the move type are the start delay, the playing time and the board slot. The
  // flip starts at 600 ms and the capture follows 600 ms after that start, which gives the 1200
  // below.
  EXPECT_EQ(p.moves[1], make_move(5, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 600, 400, 1));
  EXPECT_EQ(p.capture_delay_ms, 1200);
  // The played card and the flip both found a partner, and the ten-card hand makes this the first
  // turn.
  EXPECT_TRUE(p.first_double);
  EXPECT_EQ(s.BoardPutCard, 0);
  EXPECT_EQ(s.BoardTurnCard, 5);
  EXPECT_EQ(s.nFirst4Card, 0);
  // The played card is added behind the board card, and both stay in the slot until the capture
  // step takes them.
  EXPECT_EQ(t.slots[0], (std::vector<Serial>{1, 0}));
  EXPECT_EQ(check_invariants(t), "");
}

struct PpukCase {
  size_t hand_size;
  int ppuks_before;
  Collection_Animation effect;
  bool first;
};

TEST(CardPlay, PpukEffectsByTurnAndCounter) {
  // The first ppuk effect needs a hand of ten and a counter of zero together: ten cards with one
  // earlier ppuk give ANI_BBUCK2, and so do eight cards with none. A counter of two leads to
  // ANI_BBUCK3.
  const std::vector<PpukCase> cases{
      {10, 0, ANI_BBUCK1, true},
      {8, 0, ANI_BBUCK2, false},
      {10, 1, ANI_BBUCK2, false},
      {7, 2, ANI_BBUCK3, false},
  };
  for (const auto& c : cases) {
    std::vector<Serial> hand = first_hand({0});
    // The lead stands at the front of the hand, so cutting it to 7 or 8 cards keeps the played
    // card 0.
    hand.resize(c.hand_size);
    // Card 0 joins 1 in slot 3 and the flip 2 is of the same month, so three cards end up stuck in
    // that slot.
    Table t = build_table({.local = hand, .slots = {{3, {1}}}, .deck_top = {2}});
    TurnState s;
    s.ppuk(Side::local) = c.ppuks_before;
    const CardPlay p = play(t, s, msg(0, -1, {2, -1, -1, -1}));
    ASSERT_EQ(p.outcome, PlayOutcome::capture);
    EXPECT_TRUE(p.ppuk);
    EXPECT_EQ(p.first_ppuk, c.first) << c.hand_size;
    EXPECT_EQ(p.moves[1], make_move(2, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN_BBUCK, 600, 400, 3));
    ASSERT_EQ(p.events.size(), 1u);
    // The event waits until the flip has landed: a start at 600 plus 400 of movement is 1000.
    EXPECT_EQ(p.events[0], (PlayEvent{c.effect, 3, 1000})) << c.hand_size << " " << c.ppuks_before;
    EXPECT_EQ(s.ppuk(Side::local), c.ppuks_before + 1);
    EXPECT_EQ(s.arCheckBbuk[0], 1);
    EXPECT_TRUE(s.arCheckMonth[0]);
  }
}

TEST(CardPlay, OpponentPpukIsMarkedAsTheOpponents) {
  Table t = build_table({.opponent = first_hand({0}), .slots = {{0, {1}}}, .deck_top = {2}});
  TurnState s;
  const CardPlay p = play(t, s, msg(0, -1, {2, -1, -1, -1}), Side::opponent);
  EXPECT_TRUE(p.ppuk);
  // The entry is indexed by month and its value names the side: 2 for the opponent, 1 for the
  // local player in the test above. first_ppuk is indexed by side, with the opponent at 1.
  EXPECT_EQ(s.arCheckBbuk[0], 2);
  EXPECT_TRUE(s.first_ppuk[1]);
}

TEST(CardPlay, BombPutsThreeCardsAndGivesTwoDummies) {
  Table t = build_table({.local = first_hand({4, 5, 6}), .slots = {{2, {7}}}, .deck_top = {20}});
  TurnState s;
  // The message names 6 as the played card with 4 and 5 beside it, yet the moves go out in
  // ascending order and 4 is recorded as the played card.
  const CardPlay p = play(t, s, msg(6, -1, {20, -1, -1, -1}, 4, 5));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  ASSERT_EQ(p.moves.size(), 6u);
  // The puts start 200 ms apart, each one as the card before it lands. The last runs from 400 to
  // 600, which is when the bomb event plays.
  EXPECT_EQ(p.moves[0], make_move(4, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT_BOMB, 0, 200, 2));
  EXPECT_EQ(p.moves[1], make_move(5, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT_BOMB, 200, 200, 2));
  EXPECT_EQ(p.moves[2], make_move(6, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT_BOMB, 400, 200, 2));
  // Two create moves, one for each dummy, stand between the puts and the flip: 3 + 2 + 1 makes the
  // six moves.
  EXPECT_EQ(p.moves[3].nMOVETYPE, CARDMOVE_CREATE);
  EXPECT_EQ(p.moves[3].serial(), 53);
  EXPECT_EQ(p.moves[4].nMOVETYPE, CARDMOVE_CREATE);
  EXPECT_EQ(p.moves[5].nSTARTDELAY, 1500);
  EXPECT_TRUE(p.bomb);
  ASSERT_EQ(p.events.size(), 1u);
  EXPECT_EQ(p.events[0], (PlayEvent{ANI_BOMB, 2, 600}));
  EXPECT_EQ(t.dummies(Side::local), 2);
  // A bomb also raises the shake counter.
  EXPECT_EQ(s.shakes(Side::local), 1);
  EXPECT_EQ(s.BoardPutCard, 4);
  EXPECT_EQ(t.slots[2], (std::vector<Serial>{7, 4, 5, 6}));
  EXPECT_EQ(check_invariants(t), "");
}

TEST(CardPlay, BombDummyIsDeletedAndTheFlipStartsAtOnce) {
  Table t = build_table({.local = {36, kBombDummy}, .slots = {{4, {9}}}, .deck_top = {8}});
  TurnState s;
  const CardPlay p = play(t, s, msg(kBombDummy, -1, {8, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  ASSERT_EQ(p.moves.size(), 2u);
  EXPECT_EQ(p.moves[0].nMOVETYPE, CARDMOVE_DELETE);
  // Deleting the dummy takes no time, so the flip starts at 0 and the capture delay drops from
  // 1200 to 600.
  EXPECT_EQ(p.moves[0].nPLAYINGTIME, 0);
  EXPECT_EQ(p.moves[1], make_move(8, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 0, 400, 4));
  EXPECT_EQ(p.capture_delay_ms, 600);
  EXPECT_EQ(t.dummies(Side::local), 0);
  EXPECT_EQ(s.BoardPutCard, kBombDummy);
  EXPECT_EQ(s.nBombCard, 0);
}

TEST(CardPlay, BonusFlipAfterADummyLandsInSlotZero) {
  Table t = build_table({.local = {36, kBombDummy}, .slots = {{0, {12}}, {4, {9}}}, .deck_top = {8, 49}});
  TurnState s;
  // 49 is a bonus card, so flipping goes on to 8, which starts 600 ms later. A dummy leaves no
  // played card on the board for the bonus card to lie on, so it joins slot 0 and nBombCard
  // becomes 1.
  const CardPlay p = play(t, s, msg(kBombDummy, -1, {49, 8, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  EXPECT_EQ(s.nBombCard, 1);
  EXPECT_EQ(t.slots[0], (std::vector<Serial>{12, 49}));
  EXPECT_EQ(p.moves[1].nSTARTDELAY, 0);
  EXPECT_EQ(p.moves[2].nSTARTDELAY, 600);
}

TEST(CardPlay, FlipLandingOnACardInSlotZeroSetsTheSlotZeroRule) {
  Table t = build_table({.local = first_hand({20}), .slots = {{0, {4}}}, .deck_top = {5}});
  TurnState s;
  // Card 20 matches nothing, and the flip 5 lands on 4 in slot 0. That sets nBombCard to 2; in the
  // first test, where the flip lands in slot 1, it stays 0.
  play(t, s, msg(20, -1, {5, -1, -1, -1}));
  EXPECT_EQ(s.nBombCard, 2);
}

TEST(CardPlay, FlippedCardWithTwoBoardCardsAsksForAChoice) {
  // 4 and 5 lie in different slots, so a flipped 6 could go to either of them.
  Table t = build_table({.local = first_hand({20}), .slots = {{0, {4}}, {1, {5}}}, .deck_top = {6}});
  TurnState s;
  const CardPlay p = play(t, s, msg(20, -1, {6, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::choice_needed);
  EXPECT_EQ(p.candidate1, 4);
  EXPECT_EQ(p.candidate2, 5);
  EXPECT_EQ(p.choice_delay_ms, 600);
  EXPECT_EQ(s.BoardTurnCard, 6);
  EXPECT_EQ(t.deck.back(), 6) << "the flipped card waits in the deck";
  EXPECT_EQ(p.moves.size(), 1u);
  EXPECT_EQ(p.moves[0].nMOVETYPE, CARDMOVE_THROW);
  // Slots 0 and 1 are taken, so the unmatched 20 is thrown into slot 2.
  EXPECT_EQ(p.moves[0].nBOARDINDEX, 2);

  // The completing message flips the waiting card onto the chosen card at once.
  const CardPlay done = play(t, s, msg(-1, 5, {-1, -1, -1, -1}));
  ASSERT_EQ(done.outcome, PlayOutcome::capture);
  // The throw of 20 was already reported by the first call. What is left is the flip, and its
  // delays count from 0 again.
  ASSERT_EQ(done.moves.size(), 1u);
  EXPECT_EQ(done.moves[0], make_move(6, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 0, 400, 1));
  EXPECT_EQ(done.capture_delay_ms, 600);
  EXPECT_EQ(s.BoardSlectCard2, 5);
  // The second message carries no played card, so 20 has to survive in the state between the two
  // calls.
  EXPECT_EQ(s.BoardPutCard, 20);
  EXPECT_FALSE(done.first_double) << "one match only";
  EXPECT_EQ(check_invariants(t), "");
}

TEST(CardPlay, ChoiceAfterBonusFlipsWaitsLonger) {
  Table t = build_table({.local = first_hand({20}), .slots = {{0, {4}}, {1, {5}}}, .deck_top = {6, 48}});
  TurnState s;
  const CardPlay p = play(t, s, msg(20, -1, {48, 6, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::choice_needed);
  // One bonus flip before the choice lengthens the wait from 600 to 1100 ms.
  EXPECT_EQ(p.choice_delay_ms, 1100);
  EXPECT_EQ(t.slots[2], (std::vector<Serial>{20, 48})) << "the bonus card lands on the played card";
}

TEST(CardPlay, PlayedCardWithTwoBoardCardsGoesToTheChosenOne) {
  Table t = build_table({.local = first_hand({8}), .slots = {{0, {9}}, {5, {10}}}, .deck_top = {30}});
  TurnState s;
  // 9 is in slot 0 and 10 in slot 5, so the chosen 10 decides that card 8 goes to slot 5. The flip
  // 30 finds no card of its month and is thrown.
  const CardPlay p = play(t, s, msg(8, 10, {30, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  EXPECT_EQ(p.moves[0], make_move(8, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, 5));
  EXPECT_EQ(s.BoardSlectCard1, 10);
  EXPECT_EQ(p.moves[1].nMOVETYPE, CARDMOVE_TURN_THROW);
}

TEST(CardPlay, DdadakOntoTheCrowdedSlot) {
  // 0 and 1 share slot 4, so the played 2 and the flipped 3 both go there and complete the month.
  Table t = build_table({.local = first_hand({2}), .slots = {{4, {0, 1}}}, .deck_top = {3}});
  TurnState s;
  const CardPlay p = play(t, s, msg(2, 1, {3, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  EXPECT_TRUE(p.ddadak);
  EXPECT_EQ(p.moves[1].nBOARDINDEX, 4);
  ASSERT_EQ(p.events.size(), 1u);
  EXPECT_EQ(p.events[0].effect, ANI_DDADAK);
  EXPECT_EQ(t.slots[4].size(), 4u);
}

TEST(CardPlay, ZzokOnTheThrownCard) {
  Table t = build_table({.local = first_hand({12}), .slots = {{0, {0}}}, .deck_top = {13}});
  TurnState s;
  // Card 12 finds no partner and goes to slot 1, as slot 0 is taken. The flip 13 then lands on it.
  const CardPlay p = play(t, s, msg(12, -1, {13, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::capture);
  EXPECT_TRUE(p.zzok);
  EXPECT_EQ(p.moves[0].nMOVETYPE, CARDMOVE_THROW);
  EXPECT_EQ(p.moves[1], make_move(13, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, 600, 400, 1));
  EXPECT_EQ(p.events[0].effect, ANI_ZZOK);
}

TEST(CardPlay, ZzokWithTheLastCardIsNoEvent) {
  // The board and the flip are those of the test above; the difference is that 12 is the whole
  // hand, which is enough to suppress the zzok.
  Table t = build_table({.local = {12}, .slots = {{0, {0}}}, .deck_top = {13}});
  TurnState s;
  const CardPlay p = play(t, s, msg(12, -1, {13, -1, -1, -1}));
  EXPECT_FALSE(p.zzok);
  EXPECT_TRUE(p.events.empty());
}

TEST(CardPlay, PlayedCardEatsAPpuk) {
  Table t = build_table({.local = first_hand({3}), .slots = {{6, {0, 1, 2}}}, .deck_top = {30}});
  TurnState s;
  const CardPlay p = play(t, s, msg(3, -1, {30, -1, -1, -1}));
  EXPECT_EQ(p.moves[0], make_move(3, CARDPOS_P1_HAND, CARDPOS_SLOT, CARDMOVE_PUT_BBUCK, 0, 200, 6));
  ASSERT_FALSE(p.events.empty());
  // The event comes when the put lands, at 0 + 200, and does not wait for the flip.
  EXPECT_EQ(p.events[0], (PlayEvent{ANI_BBUCKGET, 6, 200}));
  EXPECT_TRUE(p.first_double) << "eating a ppuk counts two matches";
}

TEST(CardPlay, PlayedBonusCardIsReplacedFromTheDeck) {
  Table t = build_table({.local = first_hand({48}), .deck_top = {30}});
  TurnState s;
  const CardPlay p = play(t, s, msg(48, -1, {30, -1, -1, -1}));
  ASSERT_EQ(p.outcome, PlayOutcome::bonus_played);
  ASSERT_EQ(p.moves.size(), 2u);
  // The bonus card goes straight to the player's own pile, and its replacement leaves the deck at
  // 300 ms, after that move has ended.
  EXPECT_EQ(p.moves[0], make_move(48, CARDPOS_P1_HAND, CARDPOS_P1_P, CARDMOVE_MOVE, 0, 200));
  EXPECT_EQ(p.moves[1], make_move(30, CARDPOS_DECK, CARDPOS_P1_HAND, CARDMOVE_MOVE, 300, 200));
  EXPECT_FALSE(p.hand_was_empty);
  EXPECT_EQ(s.BoardPutCard, kNoCard) << "a bonus card is not the turn's played card";
  EXPECT_EQ(check_invariants(t), "");
}

TEST(CardPlay, OpponentsBonusDrawIsFaceDownInASeatView) {
  Table view = reset_table(Knowledge::seat_view);
  view.deck.resize(41);
  view.hand(Side::local) = first_hand({});
  view.hand(Side::local).resize(0);
  // 41 cards in the deck and ten face-down cards in the opponent's hand make up the full 51. After
  // the play the split is 40, 10 and one card in the pile.
  view.deck.resize(51 - 10);
  view.hand(Side::opponent).assign(10, kFaceDown);
  TurnState s;
  const CardPlay p = play(view, s, msg(49, -1, {30, -1, -1, -1}), Side::opponent);
  ASSERT_EQ(p.outcome, PlayOutcome::bonus_played);
  // The message names card 30, but the seat view does not know the opponent's hand, so the draw is
  // recorded as face down.
  EXPECT_EQ(p.drawn, kFaceDown);
  EXPECT_EQ(view.pile(CARDPOS_P2_P), std::vector<Serial>{49});
  EXPECT_EQ(view.hand(Side::opponent), std::vector<Serial>(10, kFaceDown));
  EXPECT_EQ(check_invariants(view), "");
}

TEST(CardPlay, LastBonusCardLeavesAnEmptyHandBeforeTheDraw) {
  Table t = build_table({.local = {50}, .deck_top = {30}});
  TurnState s;
  const CardPlay p = play(t, s, msg(50, -1, {30, -1, -1, -1}));
  // The flag is taken after 50 has left the hand and before 30 arrives, so it is true although the
  // hand ends with one card.
  EXPECT_TRUE(p.hand_was_empty);
  EXPECT_EQ(t.hand(Side::local), std::vector<Serial>{30});
}

TEST(CardPlay, MessagesThatDoNotFitTheTableAreRejectedWithoutChange) {
  const Table base = build_table({.local = first_hand({0, 4, 5, 6}), .slots = {{0, {1}}, {1, {8}}, {2, {9}}, {3, {7}}},
                                  .deck_top = {20}});
  struct Case {
    const char* name;
    PutCardMessage m;
  };
  const std::vector<Case> cases{
      {"card not in the hand", msg(12, -1, {20, -1, -1, -1})},
      {"two board cards and no choice", msg(10, -1, {20, -1, -1, -1})},
      {"choice of another month", msg(10, 1, {20, -1, -1, -1})},
      {"completion with nothing waiting", msg(-1, 8, {20, -1, -1, -1})},
      {"bomb of two months", msg(0, -1, {20, -1, -1, -1}, 4, 5)},
      {"bomb card not held", msg(4, -1, {20, -1, -1, -1}, 5, 7)},
      {"dummy not held", msg(kBombDummy, -1, {20, -1, -1, -1})},
      {"flip on the board", msg(0, -1, {1, -1, -1, -1})},
      {"flip below the top", msg(0, -1, {2, -1, -1, -1})},
      {"flip is not a card", msg(0, -1, {52, -1, -1, -1})},
      {"played card is not a card", msg(60, -1, {20, -1, -1, -1})},
  };
  for (const auto& c : cases) {
    // Every case works on its own copy, so base can serve as the expected table afterwards.
    Table t = base;
    TurnState s;
    const CardPlay p = play(t, s, c.m);
    EXPECT_EQ(p.outcome, PlayOutcome::rejected) << c.name;
    EXPECT_FALSE(p.error.empty()) << c.name;
    EXPECT_EQ(t, base) << c.name;
    EXPECT_TRUE(p.moves.empty()) << c.name;
  }
}

TEST(PutCardMessage, ReadsAndWritesTheReply) {
  std::string error;
  // The nine fields are the unique number, three put cards, the board card and four flips. The
  // unique number here does not fit in 32 bits.
  auto m = parse_put_card("12345678901|3|-1|-1|2|48|7|-1|-1", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->unique, 12345678901);
  EXPECT_EQ(m->CardPut, 3);
  EXPECT_EQ(m->CardBoard, 2);
  EXPECT_EQ(m->TurnCard, (std::array<Serial, 4>{48, 7, -1, -1}));
  EXPECT_EQ(put_card_text(*m), "12345678901|3|-1|-1|2|48|7|-1|-1");
  // The bad texts are empty, too short, too long, not numeric, or name a card outside the range:
  // 53 is too high and -2 too low, while -1 is valid and means no card.
  for (const char* bad : {"", "1|2|3", "1|3|-1|-1|2|48|7|-1|-1|5", "1|3|-1|-1|2|48|7|-1|x", "1|53|-1|-1|2|48|7|-1|-1",
                          "1|-2|-1|-1|2|48|7|-1|-1"}) {
    EXPECT_FALSE(parse_put_card(bad, &error)) << bad;
  }
}

TEST(PutCardMessage, ChoiceIsStoredForThePlayedOrTheFlippedCard) {
  TurnState s;
  // CardPut decides where the choice is stored: a real card fills the first field, -1 fills the
  // second and leaves the first alone.
  store_choice(s, msg(3, 2, {}));
  EXPECT_EQ(s.BoardSlectCard1, 2);
  store_choice(s, msg(-1, 9, {}));
  EXPECT_EQ(s.BoardSlectCard2, 9);
  EXPECT_EQ(s.BoardSlectCard1, 2);
}

TEST(CheckPCard, SingleJunkOnly) {
  std::vector<Serial> singles;
  for (Serial s = 0; s < 53; ++s) {
    if (CheckPCard(s)) singles.push_back(s);
  }
  // These are the two highest serials of the months 0 to 10. The last month, 44 to 47, and the
  // bonus cards have none.
  EXPECT_EQ(singles, (std::vector<Serial>{2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39,
                                          42, 43}));
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

TEST(FlipsFromDeck, TopCardsDownToTheFirstMonthCard) {
  // There are three bonus cards, so three of them and one month card fill the four places at most.
  // Here flipping stops at 30 and never reaches 7.
  Table t = testing::build_table({.deck_top = {7, 30, 49, 48}});
  EXPECT_EQ(flips_from_deck(t, 0), (std::array<Serial, 4>{48, 49, 30, -1}));
  EXPECT_EQ(flips_from_deck(t, 50), (std::array<Serial, 4>{48, -1, -1, -1})) << "a bonus card draws one card";
  Table few = testing::build_table({.deck_top = {3}});
  // With a single bonus card left, the flips end where the deck ends, and -1 fills the other
  // places.
  few.deck = {49};
  EXPECT_EQ(flips_from_deck(few, 0), (std::array<Serial, 4>{49, -1, -1, -1}));
  few.deck.clear();
  EXPECT_EQ(flips_from_deck(few, 0), (std::array<Serial, 4>{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace gostop::match
