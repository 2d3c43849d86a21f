/*
 * Checks pile scoring through two routes that must agree: score_of, which also builds the text
 * lines, and score_points, which gives the total alone. Hand-picked piles pin down each rule and
 * the order of the lines, and random piles then compare the two routes on mixtures nobody listed.
 */
#include "match/score/score_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "match/tests/score/pile_fixture.h"

namespace gostop::match {
namespace {

using testing::OwnedPiles;

struct PileCase {
  const char* name;
  OwnedPiles piles;
  int points;
  std::vector<std::string> lines;
};

class PileScoreTest : public ::testing::TestWithParam<PileCase> {};

TEST_P(PileScoreTest, PointsAndLines) {
  const PileCase& c = GetParam();
  const PileScore s = score_of(c.piles.view());
  EXPECT_EQ(s.points, c.points);
  std::vector<std::string> texts;
  for (const ScoreLine& l : s.lines) texts.push_back(l.text);
  EXPECT_EQ(texts, c.lines);
  EXPECT_EQ(score_points(c.piles.view()), c.points);
}

// Animals and ribbons score their count less 4, and junk its count less 9, so ten ribbons give 6
// on top of three sets of 3, making 15. Birds of a godori count as animals too. Card 44 lowers a
// set of three brights from 3 to 2 but leaves four brights at 4. Junk is counted by value: in
// ten_junk_with_double, eight singles and 41 as two make ten, which is 1 point.
INSTANTIATE_TEST_SUITE_P(
    Rules, PileScoreTest,
    ::testing::Values(
        PileCase{"empty", {}, 0, {}},
        PileCase{"two_brights", {0, 8}, 0, {}},
        PileCase{"three_brights", {0, 8, 28}, 3, {"광 3점"}},
        PileCase{"three_with_rain", {0, 8, 44}, 2, {"광 2점"}},
        PileCase{"four_with_rain", {0, 8, 28, 44}, 4, {"광 4점"}},
        PileCase{"five_brights", {0, 8, 28, 40, 44}, 15, {"광 15점"}},
        PileCase{"godori", {4, 12, 29}, 5, {"고도리 5점"}},
        PileCase{"two_birds", {4, 12, 16}, 0, {}},
        PileCase{"four_animals", {16, 20, 24, 36}, 0, {}},
        PileCase{"five_animals", {16, 20, 24, 36, 45}, 1, {"열끗 1점"}},
        PileCase{"godori_and_five_animals", {4, 12, 29, 16, 20}, 6, {"고도리 5점", "열끗 1점"}},
        PileCase{"ninth_animal_as_animal", {16, 20, 24, 36, 32}, 1, {"열끗 1점"}},
        PileCase{"red_ribbons", {1, 5, 9}, 3, {"홍단 3점"}},
        PileCase{"blue_ribbons", {21, 33, 37}, 3, {"청단 3점"}},
        PileCase{"grass_ribbons", {13, 17, 25}, 3, {"초단 3점"}},
        PileCase{"mixed_ribbons_no_set", {1, 5, 13, 21, 46}, 1, {"띠 1점"}},
        PileCase{"red_and_five_ribbons", {1, 5, 9, 13, 46}, 4, {"홍단 3점", "띠 1점"}},
        PileCase{"all_ten_ribbons", {1, 5, 9, 13, 17, 21, 25, 33, 37, 46}, 15,
                 {"홍단 3점", "청단 3점", "초단 3점", "띠 6점"}},
        PileCase{"nine_junk", {2, 3, 6, 7, 10, 11, 14, 15, 18}, 0, {}},
        PileCase{"ten_junk_with_double", {2, 3, 6, 7, 10, 11, 14, 15, 41}, 1, {"피 1점"}},
        PileCase{"twelve_junk", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23}, 3, {"피 3점"}},
        PileCase{"doubles_and_bonus_count_eleven", {41, 47, 48, 49, 50}, 2, {"피 2점"}},
        PileCase{"ninth_animal_as_double_junk", OwnedPiles({2, 3, 6, 7, 10, 11, 14, 32}, true), 0, {}},
        PileCase{"ninth_animal_makes_ten", OwnedPiles({2, 3, 6, 7, 10, 11, 14, 15, 32}, true), 1, {"피 1점"}},
        PileCase{"lines_in_rule_order",
                 {0, 8, 28, 4, 12, 29, 16, 20, 1, 5, 9, 21, 33, 37, 2, 3, 6, 7, 10, 11, 14, 15, 41}, 3 + 5 + 1 + 3 + 3 + 2 + 1,
                 {"광 3점", "고도리 5점", "열끗 1점", "홍단 3점", "청단 3점", "띠 2점", "피 1점"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PileScore, NinthAnimalMovedToJunkStopsCountingAsAnimal) {
  // Card 32 can serve in one pile at a time. As an animal it makes the fifth, beside eight junk;
  // as junk it raises those eight to ten and leaves four animals, so the total is 1 either way.
  OwnedPiles as_animal({16, 20, 24, 36, 32, 2, 3, 6, 7, 10, 11, 14, 15});
  OwnedPiles as_junk({16, 20, 24, 36, 32, 2, 3, 6, 7, 10, 11, 14, 15}, true);
  EXPECT_EQ(score_points(as_animal.view()), 1);  // five animals
  EXPECT_EQ(score_points(as_junk.view()), 1);    // four animals, ten junk
  EXPECT_EQ(as_junk.animal.size(), 4u);
}

TEST(PileScore, DialogLabelPutsABreakBeforeEveryLine) {
  const PileScore s = score_of(OwnedPiles({0, 8, 44, 4, 12, 29}).view());
  EXPECT_EQ(dialog_label(s.lines), "\n광 2점\n고도리 5점");
  EXPECT_EQ(dialog_label({}), "");
}

// The quick count used after every move and the count with lines must agree on any piles; the
// line points must add up to the total.
TEST(PileScore, QuickCountEqualsLinedCountOnRandomPiles) {
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 2000; ++round) {
    std::vector<Serial> deck = full_deck();
    std::shuffle(deck.begin(), deck.end(), rng);
    // Sizes run from 0 to 29, so empty piles are covered as well.
    const std::size_t n = rng() % 30;
    OwnedPiles piles;
    // Chosen once per round, and it matters only when 32 is among the cards drawn.
    const bool junk_32 = (rng() & 1) != 0;
    for (std::size_t i = 0; i < n; ++i) piles.add(deck[i], junk_32);
    const PileScore s = score_of(piles.view());
    int sum = 0;
    for (const ScoreLine& l : s.lines) sum += l.points;
    ASSERT_EQ(sum, s.points);
    ASSERT_EQ(score_points(piles.view()), s.points);
  }
}

}  // namespace
}  // namespace gostop::match
