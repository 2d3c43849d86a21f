/*
 * Checks the marks given to hand cards and what touching a card leads to. SetCardState derives the
 * marks from the hand, the board, the flagged months and the mission cards, and returns one entry
 * per hand card in hand order. touch_hand_card then takes the touched card's entry and answers
 * with a shake offer, a choice between two board cards or a put. The touch tests therefore have to
 * pick the entry at the card's own position in the hand.
 */
#include "match/play/hand_marks.h"

#include <gtest/gtest.h>

#include "match/play/touch.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

using testing::build_table;
using testing::TableLayout;

struct MarkCase {
  const char* name;
  std::vector<Serial> hand;
  std::vector<Serial> board;  // each in its own slot
  bool month_flagged;         // arCheckMonth of the first card's month
  HandMarks expected;         // marks of hand[0]
};

// ismission keeps its default, which suits the table below because its cases run with an empty
// mission list.
HandMarks marks(bool first, bool safe, bool mysafe, bool bomb, bool shake) {
  HandMarks m;
  m.isfirstput = first;
  m.issafecard = safe;
  m.ismysafecard = mysafe;
  m.isbomb = bomb;
  m.isshake = shake;
  return m;
}

TEST(HandMarks, TableOfConditions) {
  // The marks follow from how many cards of the month are in the hand and on the board. When both
  // together make four, as in 3 + 1, 2 + 2 or 1 + 3, the card is safe. A flagged month changes the
  // outcome for the same cards: 4 with 5 on the board is a capture when unflagged and a safe card
  // when flagged.
  const std::vector<MarkCase> cases{
      {"three in hand, none on board: shake", {4, 5, 6}, {}, false, marks(false, false, false, false, true)},
      {"three in hand, one on board: bomb", {4, 5, 6}, {7}, false, marks(false, true, false, true, false)},
      {"one in hand, one on board: captures", {4}, {5}, false, marks(true, false, false, false, false)},
      {"one in hand, three on board", {4}, {5, 6, 7}, false, marks(false, true, false, false, false)},
      {"two in hand, two on board", {4, 5}, {6, 7}, false, marks(false, true, false, false, false)},
      {"one in hand, two on board: captures", {4}, {5, 6}, false, marks(true, false, false, false, false)},
      {"none on board, one in hand", {4}, {}, false, marks(false, false, false, false, false)},
      {"flagged month, two in hand", {4, 5}, {}, true, marks(false, false, true, false, false)},
      {"flagged month, one in hand, board card", {4}, {5}, true, marks(false, true, false, false, false)},
      {"flagged month, one in hand, no board card", {4}, {}, true, marks(false, false, false, false, false)},
      {"bonus card", {48}, {}, false, marks(false, false, false, false, false)},
      {"bomb dummy", {kBombDummy}, {}, false, marks(false, false, false, false, false)},
  };
  for (const auto& c : cases) {
    TableLayout layout;
    for (size_t i = 0; i < c.board.size(); ++i) layout.slots.push_back({static_cast<int>(i), {c.board[i]}});
    Table t = build_table(layout);
    std::array<bool, kMonthCount> flagged{};
    // Bonus cards and the dummy have no month: 48 / 4 would give 12, one past the last month index
    // of 11.
    if (is_month_card(c.hand[0])) flagged[static_cast<size_t>(c.hand[0] / 4)] = c.month_flagged;
    const auto got = SetCardState(c.hand, t, flagged, std::vector<Serial>{});
    ASSERT_EQ(got.size(), c.hand.size()) << c.name;
    EXPECT_EQ(got[0], c.expected) << c.name;
  }
}

TEST(HandMarks, MissionMarkOnEveryMissionCard) {
  Table t = build_table({});
  const std::vector<Serial> hand{24, 25, 49};
  // The mission mark depends on the list alone, so the bonus card 49 gets it as well.
  const auto got = SetCardState(hand, t, {}, std::vector<Serial>{25, 49});
  EXPECT_FALSE(got[0].ismission);
  EXPECT_TRUE(got[1].ismission);
  EXPECT_TRUE(got[2].ismission);
}

TEST(Touch, ShakeChoiceBombAndPlainPlay) {
  Table t = build_table({.slots = {{0, {13}}, {1, {14}}, {2, {19}}}});
  const std::vector<Serial> hand{4, 5, 6, 12, 16, 17, 18, 48};
  const auto m = SetCardState(hand, t, {}, std::vector<Serial>{});

  const auto shake = touch_hand_card(hand, t, 5, m[1]);
  EXPECT_EQ(shake.kind, TouchAction::Kind::shake);
  EXPECT_EQ(shake.shown, (std::array<Serial, 3>{4, 5, 6}));

  const auto choice = touch_hand_card(hand, t, 12, m[3]);
  EXPECT_EQ(choice.kind, TouchAction::Kind::capture_choice);
  EXPECT_EQ(choice.choice1, 13);
  EXPECT_EQ(choice.choice2, 14);

  // 19 is on the board, so 16, 17 and 18 form a bomb. The touched card is the main one, and the
  // other two fill CardPut2 and CardPut3 in ascending order.
  const auto bomb = touch_hand_card(hand, t, 17, m[5]);
  EXPECT_EQ(bomb.kind, TouchAction::Kind::put);
  EXPECT_EQ(bomb.CardPut2, 16);
  EXPECT_EQ(bomb.CardPut3, 18);

  const auto bonus = touch_hand_card(hand, t, 48, m[7]);
  EXPECT_EQ(bonus.kind, TouchAction::Kind::put);
  EXPECT_EQ(bonus.CardPut2, kNoCard);
}

TEST(Touch, AllFourOfAMonthOffersTheShakeWhateverTheMarks) {
  Table t = build_table({});
  const std::vector<Serial> hand{0, 1, 2, 3};
  // The marks passed here are all at their defaults, so the offer comes from the four cards in the
  // hand.
  EXPECT_EQ(touch_hand_card(hand, t, 2, HandMarks{}).kind, TouchAction::Kind::shake);
}

TEST(Touch, TwoSingleJunkAreChosenWithoutADialog) {
  // Two single junk cards are worth the same, so the first is taken. 1 and 41 are not single junk,
  // and kNoCard then leaves the choice to the player.
  EXPECT_EQ(SetPChoice(2, 3), 2);
  EXPECT_EQ(SetPChoice(42, 43), 42);
  EXPECT_EQ(SetPChoice(1, 2), kNoCard);
  EXPECT_EQ(SetPChoice(41, 42), kNoCard);
}

}  // namespace
}  // namespace gostop::match
