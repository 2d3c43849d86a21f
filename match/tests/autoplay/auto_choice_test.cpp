/*
 * Checks the automatic player's choices and the random helpers against fixed expectations. The
 * first two tests run tables of cases and name the failing one in the message, while the AutoUser
 * test calls it repeatedly on one hand, so its steps depend on their order. The random tests use
 * fixed seeds, which makes even the statistical check repeatable.
 */
#include "match/autoplay/auto_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "match/autoplay/random.h"
#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

TEST(AutoCaptureChoice, Cases) {
  struct Case {
    Serial left, right, taken;
  };
  // Some pairs appear in both orders: 1 and 2 give 2 either way, 29 and 30 give 29, so for them
  // the choice must not depend on the side.
  const std::vector<Case> cases{
      {1, 2, 2},    {2, 1, 2},    {44, 45, 44}, {45, 46, 45}, {46, 47, 47},
      {29, 30, 29}, {30, 29, 29}, {41, 42, 41}, {42, 43, 42}, {33, 34, 34},
      {37, 38, 38}, {2, 3, 2},    {24, 27, 24},
  };
  for (const auto& c : cases) EXPECT_EQ(auto_capture_choice(c.left, c.right), c.taken) << c.left << " " << c.right;
}

// live, dead and bell each set a single flag, so a case shows the effect of one category; {}
// leaves a card's marks at their defaults.
HandMarks live() {
  HandMarks m;
  m.isfirstput = true;
  return m;
}
HandMarks dead() {
  HandMarks m;
  m.issafecard = true;
  return m;
}
HandMarks bell() {
  HandMarks m;
  m.isshake = true;
  return m;
}

TEST(AutoMode, ChoosesByCategoryMonthAndPosition) {
  struct Case {
    const char* name;
    std::vector<Serial> hand;
    std::vector<HandMarks> marks;
    Serial played;
  };
  const std::vector<Case> cases{
      {"capturing 12 and 15: 15 taken", {3, 12, 15, 30}, {{}, live(), live(), {}}, 15},
      {"no marks, 0 2 17: the bright is kept", {0, 2, 17}, {{}, {}, {}}, 2},
      {"no marks, 40 41: the double junk is kept", {40, 41}, {{}, {}}, 40},
      {"bonus before safe cards", {5, 9, 49}, {dead(), {}, {}}, 49},
      {"month 1 capturing: ribbon remembered, junk taken", {1, 2, 20}, {live(), live(), live()}, 2},
      {"month 12 capturing: bright taken", {44, 45}, {live(), live()}, 44},
      {"month 11 capturing: first taken", {41, 42}, {live(), live()}, 41},
      {"safe month 5: remembered to the end", {16, 17, 30}, {dead(), dead(), {}}, 17},
      {"only shake cards of month 8: junk taken", {28, 29, 30}, {bell(), bell(), bell()}, 30},
      {"only shake cards of month 1: last remembered", {0, 1, 2}, {bell(), bell(), bell()}, 2},
      {"dummy played when nothing else", {kBombDummy}, {{}}, kBombDummy},
      {"month 12 unmarked: 47 double junk kept behind 46", {44, 46, 47}, {{}, {}, {}}, 46},
  };
  for (const auto& c : cases) {
    const size_t i = AutoMode(c.hand, c.marks);
    ASSERT_LT(i, c.hand.size()) << c.name;
    EXPECT_EQ(c.hand[i], c.played) << c.name;
  }
  // An empty hand gives 0, which equals its size and so is no usable index.
  EXPECT_EQ(AutoMode(std::vector<Serial>{}, std::vector<HandMarks>{}), 0u);
}

TEST(AutoUser, PlaysTheFirstCardWithTheFirstOfTwoBoardCards) {
  // Slot 3 is listed before slot 0, so 14 precedes 13 in board order although its slot and serial
  // are both higher; choosing by either would give 13.
  Table t = testing::build_table({.slots = {{3, {14}}, {0, {13}}, {1, {20}}}});
  std::vector<Serial> hand{12, 21, kBombDummy};
  auto first = AutoUser(hand, t);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->CardPut, 12);
  EXPECT_EQ(first->CardBoard, 14) << "first in board order";
  // The first call used up 12. Card 21 has month index 21 / 4 = 5, with just one such card on the
  // board, 20, so no board card is named.
  auto second = AutoUser(hand, t);
  EXPECT_EQ(second->CardBoard, kNoCard);
  auto dummy = AutoUser(hand, t);
  EXPECT_EQ(dummy->CardPut, kBombDummy);
  EXPECT_FALSE(AutoUser(hand, t));
  EXPECT_EQ(AutoSelectCard(5, 6), 5);
}

TEST(Random, ShuffleIsASeededPermutation) {
  std::vector<Serial> a = full_deck();
  std::vector<Serial> b = full_deck();
  Random r1(99), r2(99), r3(100);
  r1.shuffle(a);
  r2.shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<Serial> c = full_deck();
  r3.shuffle(c);
  EXPECT_NE(a, c);
  // Sorting back to the full deck shows that no card was lost or doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, full_deck());
}

TEST(Random, ShuffleIsUnbiasedForTheTopCard) {
  Random r(7);
  std::vector<int> top(kRealCardCount, 0);
  const int rounds = 51000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<Serial> d = full_deck();
    r.shuffle(d);
    ++top[static_cast<size_t>(d.back())];
  }
  // Each card is the top about 1000 times; 6 standard deviations allow 810 to 1190.
  for (int n : top) {
    EXPECT_GT(n, 810);
    EXPECT_LT(n, 1190);
  }
}

TEST(Random, GetRandomIntAvoidsTheExcludedValue) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int v = GetRandomInt(r, 2, 0, 4);
    EXPECT_NE(v, 2);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
  // The upper end is exclusive, so the range holds just the excluded 5, which is returned anyway;
  // the empty range from 3 to 3 gives its lower bound.
  EXPECT_EQ(GetRandomInt(r, 5, 5, 6), 5) << "no other value: no endless draw";
  EXPECT_EQ(GetRandomInt(r, 0, 3, 3), 3);
}

}  // namespace
}  // namespace gostop::match
