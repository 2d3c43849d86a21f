// Card objects in motion: lifts, flips, pick-ups, dummies, sounds and the touch handler, sampled frame
// by frame on the manual clock.
#include <gtest/gtest.h>

#include "app/sound/sound_idx.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// The audio double records plays by clip path, so sound ids are turned into paths before
// comparing.
std::string clip(app::SOUNDIDX id) { return std::string(app::sound_clip_path(static_cast<std::int32_t>(id))); }

// Lets the reset run out in SetUp, so the moves measured by the tests start from a table at rest.
class CardMotion : public ::testing::Test, public TableFixture {
 protected:
  void SetUp() override {
    t().GameClear(false);
    advance(0.1);
  }
  // Clock time of every accepted play of `id` since `from`.
  std::vector<double> times_of(app::SOUNDIDX id, double from = 0) const {
    std::vector<double> out;
    for (const auto& p : audio.plays()) {
      // The small tolerance keeps a play that falls exactly on `from` from being lost to rounding.
      if (p.clip == clip(id) && p.time >= from - 1e-9) out.push_back(p.time);
    }
    return out;
  }
};

// Samples a 200 ms put at 35 frames a second, about 28.6 ms a frame: after 3 frames the card is
// lifted, after 4 it still waits, after 5 it is moving and after 7 it has landed. Changing the
// frame counts or the phase lengths shifts which phase a sample hits.
TEST_F(CardMotion, PutFromTheHandLiftsThenSinksIntoTheSlot) {
  give(match::CARDPOS_P1_HAND, {5});
  // Card 6 lies in the slot first, so card 5 lands as the second one, 17 units to the right of the
  // slot's own place: -676 + 17 = -659.
  move(6, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 0);
  advance(0.5);
  BtnCard& card = *card_of(5);
  const float y0 = card.node().position().y;
  const double t0 = now();
  // Drops the sounds of the preparation, so that the lists below hold those of the put alone.
  audio.clear_calls();
  move(5, match::CARDPOS_P1_HAND, match::CARDPOS_SLOT, match::CARDMOVE_PUT, 0, 200, 0);
  EXPECT_EQ(gm().turnSign, 0);
  runtime.advance_frames(3);  // 86 ms: the 60 ms lift is over
  EXPECT_FLOAT_EQ(card.node().position().y, y0 + 35);
  EXPECT_FLOAT_EQ(card.node().scale().x, 150.0f / 85.0f);
  EXPECT_FLOAT_EQ(card.node().scale().y, 210.0f / 130.0f);
  EXPECT_TRUE(card.part("shadow").active_self());
  EXPECT_EQ(card.part("card").depth(), 122);
  runtime.advance_frames(1);  // 114 ms: still waiting above the slot
  EXPECT_FLOAT_EQ(card.node().position().y, y0 + 35);
  runtime.advance_frames(1);  // 143 ms: on its way down into the slot
  // The slot lies higher on the screen than the hand, so y grows on the way down into it: the
  // sample must be between the lifted height and -151.
  EXPECT_GT(card.node().position().y, y0 + 35);
  EXPECT_LT(card.node().position().y, -151.0f);
  EXPECT_LT(card.node().scale().x, 150.0f / 85.0f);
  EXPECT_FALSE(card.part("effect1").as<platform::FrameAnimation>()->playing());
  runtime.advance_frames(2);  // 200 ms: down
  EXPECT_FLOAT_EQ(card.node().position().x, -676.0f + 17);
  EXPECT_FLOAT_EQ(card.node().position().y, -151.0f);
  EXPECT_FLOAT_EQ(card.node().scale().x, 60.0f / 85.0f);
  EXPECT_FALSE(card.part("shadow").active_self());
  EXPECT_TRUE(card.part("effect1").as<platform::FrameAnimation>()->playing());
  advance(0.1);
  // Four frames at 40 fps: the flash is over and gone, it does not stay over the card.
  EXPECT_FALSE(card.part("effect1").active_self());
  EXPECT_FALSE(card.part("effect2").active_self());
  const auto moves = times_of(app::SOUNDIDX::NS_CARD_MOVE, t0);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0], t0, 1e-6);
  const auto hits = times_of(app::SOUNDIDX::NS_CARD_HIT1, t0);
  ASSERT_EQ(hits.size(), 1u);
  // The hit belongs to the landing at 200 ms, and the frame step may delay it by up to one frame,
  // hence the 30 ms window.
  EXPECT_GE(hits[0], t0 + 0.2 - 1e-6);
  EXPECT_LT(hits[0], t0 + 0.2 + 0.03);
  EXPECT_EQ(card.boardnum, 0);
  EXPECT_EQ(cm().BoardSlot[0].lCard.size(), 2u);
}

// The 400 ms flip is sampled over 14 frames. It narrows until 200 ms (frame 7), where the face
// replaces the back, is wide again by 257 ms, still lies over the deck at 314 ms and has landed at
// 400 ms.
TEST_F(CardMotion, FlipNarrowsChangesFaceAtHalfTimeAndLandsLast) {
  move(6, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 3);
  advance(0.5);
  // Read before the move, because the move takes this card out of `center` at once.
  const platform::Vec3 deck_place = cm().center.back()->node().position();
  move(7, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_TURN, 0, 400, 3);
  BtnCard& card = *card_of(7);
  runtime.advance_frames(6);  // 171 ms: narrowing, still the back
  EXPECT_LT(card.node().scale().x, 150.0f / 85.0f);
  EXPECT_GT(card.node().scale().x, 0.01f);
  EXPECT_EQ(card.part("card").sprite_name(), "img_card_0_1");
  runtime.advance_frames(1);  // 200 ms: the face
  EXPECT_EQ(card.part("card").sprite_name(), "img_card_2_4");
  // The width goes down to 0.01 and not to zero at the moment the sprite changes.
  EXPECT_NEAR(card.node().scale().x, 0.01f, 1e-4);
  runtime.advance_frames(2);  // 257 ms: wide again, still over the deck
  EXPECT_FLOAT_EQ(card.node().scale().x, 150.0f / 85.0f);
  runtime.advance_frames(2);  // 314 ms: not moved yet
  EXPECT_FLOAT_EQ(card.node().position().x, deck_place.x);
  runtime.advance_frames(3);  // 400 ms: landed
  EXPECT_FLOAT_EQ(card.node().position().x, -466.0f + 17);
  EXPECT_FLOAT_EQ(card.node().scale().x, 60.0f / 85.0f);
  EXPECT_EQ(card.part("card").depth(), 2 + 5 + 161);  // raised above the others when it left the deck
}

// `turn` is 0 for the local player and 1 for the opponent; `expected` is ignored when `none` is
// set.
struct HitCase {
  int go;
  int turn;
  app::SOUNDIDX expected;
  bool none;
};

class HitSound : public CardMotion, public ::testing::WithParamInterface<HitCase> {};

// Only the player on turn gets the go count and the other stays at 0, so reading the wrong counter
// would play the first hit sound in the cases with 3 and 8.
TEST_P(HitSound, FollowsTheGoCountOfThePlayerWhoseTurnItIs) {
  const HitCase& c = GetParam();
  t().ani.nMyGo = c.turn == 0 ? c.go : 0;
  t().ani.nYourGO = c.turn == 1 ? c.go : 0;
  gm().turnSign = c.turn;
  move(6, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 0);
  advance(0.5);
  // The first card's landing may make a sound of its own; clearing here leaves only that of the
  // flipped card.
  audio.clear_calls();
  move(7, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_TURN, 0, 200, 0);
  advance(0.4);
  const auto hits = plays_on(2);
  if (c.none) {
    EXPECT_TRUE(hits.empty());
  } else {
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], clip(c.expected));
  }
}

// The sound changes with the count, from HIT1 at 0 to HIT2 at 3 and HIT3 at 8, while a count of 9
// plays nothing.
INSTANTIATE_TEST_SUITE_P(Values, HitSound,
                         ::testing::Values(HitCase{0, 0, app::SOUNDIDX::NS_CARD_HIT1, false},
                                           HitCase{3, 0, app::SOUNDIDX::NS_CARD_HIT2, false},
                                           HitCase{8, 1, app::SOUNDIDX::NS_CARD_HIT3, false},
                                           HitCase{9, 0, app::SOUNDIDX::NS_CARD_HIT1, true}));

// The opponent's hand is face down, so no card in it carries serial 20 when the throw arrives. The
// last card before the dummy, index 2, takes the serial and its face and leaves, while the dummy
// stays at the end: four cards become three.
TEST_F(CardMotion, OpponentPlayWritesTheSerialIntoTheCardBeforeADummy) {
  give(match::CARDPOS_P2_HAND, {52, 52, 52});
  // Set before the create, since the player on turn is the one who receives the dummy.
  gm().turnSign = 1;
  move(51, match::CARDPOS_P2_HAND, match::CARDPOS_P2_HAND, match::CARDMOVE_CREATE, 0, 200);
  advance(0.3);
  ASSERT_EQ(cm().yourhand.size(), 4u);
  BtnCard* dummy = cm().yourhand.back();
  EXPECT_EQ(dummy->cardSerial, match::kBombDummy);
  EXPECT_FLOAT_EQ(dummy->node().scale().x, 23.0f / 85.0f);
  EXPECT_EQ(dummy->part("card").sprite_name(), "img_card_0_1");  // face down like the rest
  // The pointer is kept so that the test can tell that this very object was changed and played.
  BtnCard* before = cm().yourhand[2];
  move(20, match::CARDPOS_P2_HAND, match::CARDPOS_SLOT, match::CARDMOVE_THROW, 0, 200, 5);
  EXPECT_EQ(before->cardSerial, 20);
  EXPECT_EQ(before->part("card").sprite_name(), "img_card_6_1");
  EXPECT_EQ(cm().yourhand.size(), 3u);
  EXPECT_EQ(cm().yourhand.back(), dummy);
  advance(0.3);
  EXPECT_EQ(cm().BoardSlot[5].lCard.size(), 1u);
}

// Create and delete carry 0 as both places here, so turnSign alone decides whose dummy is meant.
// The later of the two goes, from mybombcard and from the hand together.
TEST_F(CardMotion, DeleteTakesTheLastDummyOfThePlayerWhoseTurnItIs) {
  gm().turnSign = 0;
  move(51, 0, 0, match::CARDMOVE_CREATE, 0, 200);
  move(51, 0, 0, match::CARDMOVE_CREATE, 0, 200);
  advance(0.3);
  ASSERT_EQ(cm().mybombcard.size(), 2u);
  BtnCard* first = cm().mybombcard[0].get();
  move(51, 0, 0, match::CARDMOVE_DELETE, 0, 200);
  EXPECT_EQ(cm().mybombcard.size(), 1u);
  EXPECT_EQ(cm().mybombcard[0].get(), first);
  ASSERT_EQ(cm().myhand.size(), 1u);
  EXPECT_EQ(cm().myhand[0], first);
  advance(0.3);
  // Looks only for complaints about cards in the wrong number of lists; other remarks of the check
  // would not fail this test.
  EXPECT_EQ(t().check_settled().find("lists"), std::string::npos);
}

// The top card object is reused: it takes serial 30 and moves from the deck to the board, leaving
// 50.
TEST_F(CardMotion, FlipTakesTheTopFaceDownCard) {
  BtnCard* top = cm().center.back();
  move(30, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_TURN, 0, 400, 2);
  EXPECT_EQ(top->cardSerial, 30);
  EXPECT_EQ(cm().center.size(), 50u);
  EXPECT_EQ(cm().board.back(), top);
}

// Both pick-ups start after 500 ms. Card 48 gets its raised depths at once, 161 with the shadow at
// 160. For card 50 only the shadow is set at once, to 99; the card follows with 100 when the move
// starts, which the sample at 520 ms sees.
TEST_F(CardMotion, BonusPickUpRisesAtOnceOthersAtTheStart) {
  move(48, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 1);
  move(50, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 1);
  advance(0.5);
  move(48, match::CARDPOS_SLOT, match::CARDPOS_P1_P, match::CARDMOVE_MOVE, 500, 200);
  EXPECT_EQ(card_of(48)->part("card").depth(), 161);
  EXPECT_EQ(card_of(48)->part("shadow").depth(), 160);
  move(50, match::CARDPOS_SLOT, match::CARDPOS_P1_P, match::CARDMOVE_MOVE, 500, 200);
  EXPECT_NE(card_of(50)->part("card").depth(), 100);
  EXPECT_EQ(card_of(50)->part("shadow").depth(), 99);
  advance(0.52);
  EXPECT_EQ(card_of(50)->part("card").depth(), 100);
}

// A touch in the opponent's turn must neither call the handler nor use up the touchable state,
// while one in the local turn calls it once and ends touching for the whole hand.
TEST_F(CardMotion, TouchDuringTheOpponentsTurnDoesNothing) {
  give(match::CARDPOS_P1_HAND, {5, 9});
  int touches = 0;
  t().requests.hand_card_touched = [&](BtnCard&) { ++touches; };
  gm().turnSign = 1;
  // The cards are made touchable by hand, so the turn alone can be what blocks the first click.
  for (BtnCard* c : cm().myhand) c->set_touchable(true);
  cm().myhand[0]->node().click();
  EXPECT_EQ(touches, 0);
  EXPECT_TRUE(cm().myhand[1]->touchable());
  gm().turnSign = 0;
  // The marks go on the second card while the first is clicked, which shows that a touch clears
  // the marks across the hand.
  gm().setCardState(*cm().myhand[1], 1, 0, 0, 0, 0, 1);
  cm().myhand[0]->node().click();
  EXPECT_EQ(touches, 1);
  // Whatever it did, the marks are gone and a second touch waits for the next turn.
  EXPECT_FALSE(cm().myhand[1]->touchable());
  EXPECT_FALSE(cm().myhand[1]->mark_shown("livecard"));
  EXPECT_FALSE(cm().myhand[1]->mark_shown("bell"));
  cm().myhand[1]->node().click();
  EXPECT_EQ(touches, 1);
}

// Three records with a bad card, source or slot must leave the deck at 51 and the board empty.
TEST_F(CardMotion, RecordsThatCannotBeCarriedOutMoveNothing) {
  move(5, match::CARDPOS_P1_HAND, match::CARDPOS_SLOT, match::CARDMOVE_PUT, 0, 200, 0);  // not in the hand
  move(5, 13, match::CARDPOS_SLOT, match::CARDMOVE_PUT, 0, 200, 0);                      // no such source
  move(5, match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, 12);   // no such slot
  EXPECT_EQ(cm().center.size(), 51u);
  EXPECT_TRUE(cm().board.empty());
  // Destination 14 behaves differently: the card does leave the deck, 51 to 50, though no group
  // takes it. That is why the counts above are checked before this move.
  move(5, match::CARDPOS_DECK, 14, match::CARDMOVE_MOVE, 0, 200);  // out of every group
  EXPECT_EQ(cm().center.size(), 50u);
  EXPECT_TRUE(app.log.contains("moveCard: source 13 is not carried out"));
}

}  // namespace
}  // namespace gostop::table::testing
