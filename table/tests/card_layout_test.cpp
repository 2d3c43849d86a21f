// Card groups, their layouts, landing places and counters.
#include <gtest/gtest.h>

#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Starts each test from a cleared table, with the full deck and empty groups.
class CardLayout : public ::testing::Test, public TableFixture {
 protected:
  void SetUp() override { t().GameClear(false); }
};

// Each card is shifted half a unit left and up from the one below, so the top card, index 50, lies
// at (-628, -244).
TEST_F(CardLayout, TableResetStacksFiftyOneFaceDownCardsInTheDeck) {
  advance(0.1);
  ASSERT_EQ(cm().center.size(), 51u);
  for (std::size_t i = 0; i < cm().center.size(); ++i) {
    BtnCard* c = cm().center[i];
    EXPECT_EQ(c->cardSerial, match::kFaceDown);
    EXPECT_EQ(c->part("card").sprite_name(), "img_card_0_1");
    EXPECT_FLOAT_EQ(c->node().position().x, -603.0f - 0.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(c->node().position().y, -269.0f + 0.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(c->node().scale().x, 60.0f / 85.0f);
  }
  EXPECT_EQ(t().check_settled(), "");
}

// Up to three cards the step is 20; with four it drops to 14, and the cards already lying there
// move too: the second goes from -1080 to -1086.
TEST_F(CardLayout, BrightPileStepsNarrowFromTheFourthCard) {
  give(match::CARDPOS_P1_KWANG, {0, 8, 28});
  cm().myboard_Sort();
  advance(0.1);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cm().mygwang[static_cast<std::size_t>(i)]->node().position().x, -1100.0f + 20 * i);
  give(match::CARDPOS_P1_KWANG, {40});
  cm().myboard_Sort();
  advance(0.1);
  const float want[] = {-1100, -1086, -1072, -1058};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cm().mygwang[static_cast<std::size_t>(i)]->node().position().x, want[i]);
  EXPECT_FLOAT_EQ(cm().mygwang[0]->node().position().y, -480.0f);
}

// A landing place and a layout place are worked out separately. The eleventh card first lands at
// -489, and myboard_Sort then shifts it 40 to the right, to -449. A change to one of the two steps
// does not carry over to the other.
TEST_F(CardLayout, EleventhJunkLandsByTheLandingStepAndIsReplacedByTheRelayout) {
  give(match::CARDPOS_P1_P, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19});
  give(match::CARDPOS_P1_P, {22});
  EXPECT_FLOAT_EQ(card_of(22)->node().position().x, -489.0f);
  cm().myboard_Sort();
  advance(0.1);
  EXPECT_FLOAT_EQ(card_of(22)->node().position().x, -449.0f);
}

// The cards are given as 45, 3, 12 and must end in ascending order, 126 units apart.
TEST_F(CardLayout, LocalHandIsSortedBySerial) {
  give(match::CARDPOS_P1_HAND, {45, 3, 12});
  cm().myhand_Sort();
  advance(0.2);
  ASSERT_EQ(cm().myhand.size(), 3u);
  const match::Serial order[] = {3, 12, 45};
  const float xs[] = {-1091.5f, -965.5f, -839.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cm().myhand[static_cast<std::size_t>(i)]->cardSerial, order[i]);
    EXPECT_FLOAT_EQ(cm().myhand[static_cast<std::size_t>(i)]->node().position().x, xs[i]);
    EXPECT_FLOAT_EQ(cm().myhand[static_cast<std::size_t>(i)]->node().position().y, -621.0f);
  }
  // The sprite name follows from the serial as serial / 4 + 1 and serial % 4 + 1, so 3 gives 1_4
  // and 20 gives 6_1.
  EXPECT_EQ(cm().myhand[0]->part("card").sprite_name(), "img_card_1_4");
}

// Indexes 5 and 6 are the sixth and seventh cards; they land 27 units apart on the row at y -60.
// No sort is called, so these are landing places, not the layout's.
TEST_F(CardLayout, OpponentSixthAndSeventhCardsLandOnTheSecondRow) {
  give(match::CARDPOS_P2_HAND, {52, 52, 52, 52, 52, 52, 52});
  EXPECT_FLOAT_EQ(cm().yourhand[5]->node().position().x, -140.5f);
  EXPECT_FLOAT_EQ(cm().yourhand[5]->node().position().y, -60.0f);
  EXPECT_FLOAT_EQ(cm().yourhand[6]->node().position().x, -113.5f);
  EXPECT_FLOAT_EQ(cm().yourhand[6]->node().scale().x, 23.0f / 85.0f);
  EXPECT_EQ(cm().yourhand[6]->part("card").sprite_name(), "img_card_0_1");
}

// A one-digit value is drawn by the sprite that `tens` describes, on the first background; `units`
// is shown only when there are two digits.
struct JunkCase {
  std::vector<match::Serial> pile;
  bool bg1, bg2, units_shown, tens_shown;
  std::string units, tens;
};

class JunkCounter : public CardLayout, public ::testing::WithParamInterface<JunkCase> {};

// No time passes after myboard_Sort, so the counter has to change within the call itself. An empty
// pile hides the whole counter.
TEST_P(JunkCounter, ShowsThePileValue) {
  const JunkCase& c = GetParam();
  if (!c.pile.empty()) give(match::CARDPOS_P1_P, c.pile);
  cm().myboard_Sort();
  EXPECT_EQ(cm().cardCount3->active_self(), !c.pile.empty());
  EXPECT_EQ(cm().bg1->active_self(), c.bg1);
  EXPECT_EQ(cm().bg2->active_self(), c.bg2);
  EXPECT_EQ(cm().sprcardCount3_1->active_self(), c.units_shown);
  EXPECT_EQ(cm().sprcardCount3_2->active_self(), c.tens_shown);
  // The digit sprites are compared only while shown; the name left on a hidden one is of no
  // interest.
  if (c.units_shown) {
    EXPECT_EQ(cm().sprcardCount3_1->sprite_name(), c.units);
  }
  if (c.tens_shown) {
    EXPECT_EQ(cm().sprcardCount3_2->sprite_name(), c.tens);
  }
}

// The counter shows a value, not a number of cards: 41 and 49 add 5 together, 47 adds 2 and the
// others 1 each. That gives 5 + 1 = 6, then 5 + 6 = 11, then 5 + 2 + 5 = 12 from eight cards.
INSTANTIATE_TEST_SUITE_P(
    Values, JunkCounter,
    ::testing::Values(JunkCase{{41, 49, 6}, true, false, false, true, "", "img_num_count_6"},
                      JunkCase{{41, 49, 2, 3, 6, 7, 10, 11}, false, true, true, true, "img_num_count_1",
                               "img_num_count_1"},
                      JunkCase{{41, 47, 49, 2, 3, 6, 7, 10}, false, true, true, true, "img_num_count_2",
                               "img_num_count_1"},
                      JunkCase{{}, false, false, false, false, "", ""}));

// Only animals were given, so the second counter of the opponent stays hidden.
TEST_F(CardLayout, AnimalCounterShowsTheCount) {
  give(match::CARDPOS_P2_10, {4, 12, 16});
  cm().yourboard_Sort();
  EXPECT_TRUE(cm().yourcardCount1->active_self());
  EXPECT_FALSE(cm().yourcardCount2->active_self());
  EXPECT_EQ(cm().spryourcardCount1->sprite_name(), "img_num_count_3");
}

TEST_F(CardLayout, TenRibbonsShowBothDigitsAndNineOnlyTheUnits) {
  give(match::CARDPOS_P1_5, {1, 5, 9, 13, 17, 21, 25, 33, 37, 46});
  cm().myboard_Sort();
  EXPECT_EQ(cm().sprcardCount2->sprite_name(), "img_num_count_0");
  // Stops the test before the lines below would dereference a null sprite.
  ASSERT_NE(cm().sprcardCount2_2, nullptr);
  EXPECT_TRUE(cm().sprcardCount2_2->active_self());
  EXPECT_EQ(cm().sprcardCount2_2->sprite_name(), "img_num_count_1");
  // The card is taken off the list directly, without a move, so only the next sort can bring the
  // counter from 10 to 9 and hide the tens digit.
  cm().mybelt.pop_back();
  cm().myboard_Sort();
  EXPECT_EQ(cm().sprcardCount2->sprite_name(), "img_num_count_9");
  EXPECT_FALSE(cm().sprcardCount2_2->active_self());
}

// The result is the lowest free slot: 0 on an empty board, 4 once slots 0 to 3 hold a card, and -1
// when all twelve are taken.
TEST_F(CardLayout, FirstEmptySlot) {
  EXPECT_EQ(cm().CheckNotCardBoard(), 0);
  for (int s = 0; s < 4; ++s) move(static_cast<match::Serial>(s * 4), match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, s);
  EXPECT_EQ(cm().CheckNotCardBoard(), 4);
  for (int s = 4; s < 12; ++s) move(static_cast<match::Serial>(s * 4), match::CARDPOS_DECK, match::CARDPOS_SLOT, match::CARDMOVE_MOVE, 0, 200, s);
  EXPECT_EQ(cm().CheckNotCardBoard(), -1);
}

// A timer lays out the group at the front of `pos`, not the one it was started for. The short
// timer of the ribbons therefore sorts the hand first.
TEST_F(CardLayout, QueuedRelayoutsRunOldestGroupFirst) {
  give(match::CARDPOS_P1_HAND, {45, 3});
  give(match::CARDPOS_P2_5, {1});
  cm().sorting(match::CARDPOS_P1_HAND, 0.5f);
  cm().sorting(match::CARDPOS_P2_5, 0.2f);
  advance(0.25);
  // The first timer (0.2 s) lays out the local hand, the oldest queued group.
  EXPECT_EQ(cm().myhand[0]->cardSerial, 3);
  EXPECT_EQ(cm().pos.size(), 1u);
  EXPECT_EQ(cm().pos.front(), match::CARDPOS_P2_5);
  // By 0.65 s the 0.5 s timer has run as well and taken the remaining group.
  advance(0.4);
  EXPECT_TRUE(cm().pos.empty());
}

// Places depend on the number and not on the order of loading: 0 and 10 have their own, while 40
// ends at x 0.
TEST_F(CardLayout, SelectionCardsArePlacedByTheirNumber) {
  gm().suncard_Load(0);
  gm().suncard_Load(10);
  gm().suncard_Load(40);
  cm().suncard_sort();
  EXPECT_FLOAT_EQ(cm().suncard[0]->position().x, -814.0f);
  EXPECT_FLOAT_EQ(cm().suncard[1]->position().x, -951.0f);
  EXPECT_FLOAT_EQ(cm().suncard[1]->position().y, -214.0f);
  EXPECT_FLOAT_EQ(cm().suncard[2]->position().x, 0.0f);
  // Clearing must empty the list and also remove the nodes from the container, which is looked up
  // by name.
  t().GameClear(false);
  EXPECT_TRUE(cm().suncard.empty());
  EXPECT_EQ(cm().container().find("suncard_0"), nullptr);
}

}  // namespace
}  // namespace gostop::table::testing

namespace gostop::table::testing {
namespace {

// Makes two faults on purpose and expects the check's text to name them: a hand card showing its
// back, then a card that left the deck without joining a list.
TEST_F(CardLayout, SettledCheckNamesWhatIsWrong) {
  give(match::CARDPOS_P1_HAND, {5});
  advance(0.2);
  EXPECT_EQ(t().check_settled(), "");
  cm().myhand[0]->part("card").set_sprite_name("img_card_0_1");
  EXPECT_NE(t().check_settled().find("local hand card 5 shows img_card_0_1"), std::string::npos);
  cm().myhand[0]->TurnCard();
  move(9, match::CARDPOS_DECK, 14, match::CARDMOVE_MOVE, 0, 200);  // into no group
  EXPECT_NE(t().check_settled().find("is in 0 lists"), std::string::npos);
}

}  // namespace
}  // namespace gostop::table::testing
