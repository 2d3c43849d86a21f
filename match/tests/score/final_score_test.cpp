/*
 * Checks the final score: pile points plus Go points, multiplied by every doubling that applies.
 * The tests fill a FinalScoreInput from two piles, change the counters under test and compare the
 * score, the shown points, the multiplier, the label lines and the effects. Shown points times
 * multiplier give the score as long as nothing saturates. Two shorter computations, one for the
 * score alone and one without text, must agree with the full one.
 */
#include "match/score/final_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "match/score/number_text.h"
#include "match/tests/score/pile_fixture.h"

namespace gostop::match {
namespace {

using testing::OwnedPiles;

// Seven points without any penalty: godori (5) and three brights with the rain bright (2).
OwnedPiles seven_points() { return OwnedPiles({4, 12, 29, 0, 8, 44}); }
// Something for the opponent that avoids gwang-bak and pi-bak: a bright and seven junk.
OwnedPiles safe_opponent() { return OwnedPiles({28, 2, 3, 6, 7, 10, 11, 14}); }

std::vector<std::string> texts(const std::vector<MultiplierLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

// The counters keep their defaults, which leave the multiplier at 1, so a test sets just the ones
// it is about.
FinalScoreInput input(const OwnedPiles& me, const OwnedPiles& them) {
  FinalScoreInput in;
  in.player = me.view();
  in.opponent = them.view();
  return in;
}

TEST(FinalScore, SevenPointsWithThreeGoDoublesAfterAddingTwo) {
  const OwnedPiles me = seven_points(), them = safe_opponent();
  FinalScoreInput in = input(me, them);
  in.go_count = 3;
  const FinalScore s = final_score(in);
  // Two points are added before doubling: (7 + 2) * 2 = 18. Doubling first would give 16.
  EXPECT_EQ(s.score, 18);
  EXPECT_EQ(s.shown, 9);
  EXPECT_EQ(s.multiplier, 2);
  EXPECT_EQ(s.result_label(), "9점 X 2배");
  EXPECT_EQ(texts(s.multiplier_lines), (std::vector<std::string>{"고 2배"}));
  EXPECT_TRUE(s.marks.go);
  EXPECT_EQ(s.go_mark_sprite(), "표시_3고");
}

struct GoCase {
  int go;
  std::int64_t score, shown, multiplier;
  // An empty string means that the label has no Go line, and the first line is then that of the
  // brights.
  const char* first_line;  // the Go line of the score label, or ""
};

class GoCountTest : public ::testing::TestWithParam<GoCase> {};

TEST_P(GoCountTest, GoPointsAndDoubling) {
  const GoCase& c = GetParam();
  const OwnedPiles me = seven_points(), them = safe_opponent();
  FinalScoreInput in = input(me, them);
  in.go_count = c.go;
  const FinalScore s = final_score(in);
  EXPECT_EQ(s.score, c.score);
  EXPECT_EQ(s.shown, c.shown);
  EXPECT_EQ(s.multiplier, c.multiplier);
  // From the third Go on, the bonus appears as a multiplier line and no longer as a score line.
  EXPECT_EQ(s.score_lines.front().text, std::string(*c.first_line ? c.first_line : "광 2점"));
  EXPECT_EQ(s.marks.go, c.go >= 1);
  EXPECT_EQ(final_score_points(in), c.score);
}

INSTANTIATE_TEST_SUITE_P(Counts, GoCountTest,
                         ::testing::Values(GoCase{0, 7, 7, 1, ""}, GoCase{1, 8, 8, 1, "고 1점"},
                                           GoCase{2, 9, 9, 1, "고 2점"}, GoCase{3, 18, 9, 2, ""},
                                           GoCase{4, 36, 9, 4, ""}, GoCase{5, 72, 9, 8, ""},
                                           GoCase{9, 9 * 128, 9, 128, ""},
                                           // A tenth Go keeps doubling instead of dropping the Go bonus.
                                           GoCase{10, 9 * 256, 9, 256, ""}));

TEST(FinalScore, GoLineOpensTheScoreLabelBeforeThePileLines) {
  const OwnedPiles me = seven_points(), them = safe_opponent();
  FinalScoreInput in = input(me, them);
  in.go_count = 2;
  const FinalScore s = final_score(in);
  ASSERT_EQ(s.score_lines.size(), 3u);
  EXPECT_EQ(s.score_lines[0].text, "고 2점");
  EXPECT_EQ(s.score_lines[1].text, "광 2점");
  EXPECT_EQ(s.score_lines[2].text, "고도리 5점");
  EXPECT_TRUE(s.multiplier_lines.empty());
}

struct PenaltyCase {
  const char* name;
  OwnedPiles me;
  OwnedPiles them;
  // Whether the opponent had called Go, which is what the go-bak doubling depends on.
  bool opponent_go;
  std::int64_t score;
  std::vector<std::string> lines;
  std::vector<Collection_Animation> effects;
};

class PenaltyTest : public ::testing::TestWithParam<PenaltyCase> {};

TEST_P(PenaltyTest, DoublesAndMarks) {
  const PenaltyCase& c = GetParam();
  FinalScoreInput in = input(c.me, c.them);
  in.opponent_called_go = c.opponent_go;
  const FinalScore s = final_score(in);
  EXPECT_EQ(s.score, c.score);
  EXPECT_EQ(texts(s.multiplier_lines), c.lines);
  EXPECT_EQ(s.effects, c.effects);
  EXPECT_EQ(final_score_points(in), c.score);
}

const std::vector<Serial> kTenJunk{2, 3, 6, 7, 10, 11, 14, 15, 18, 19};

INSTANTIATE_TEST_SUITE_P(
    Rules, PenaltyTest,
    ::testing::Values(
        // Three brights (3) against no bright: gwang-bak.
        PenaltyCase{"gwang_bak", {0, 8, 28}, {2}, false, 6, {"광박 2배"}, {ANI_GWANGBAK}},
        PenaltyCase{"no_gwang_bak_when_opponent_has_a_bright", {0, 8, 28}, {40}, false, 3, {}, {}},
        PenaltyCase{"no_gwang_bak_without_three_brights", {4, 12, 29, 0}, {}, false, 5, {}, {}},
        // Ten junk (1 point) against six: pi-bak.
        PenaltyCase{"pi_bak", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, {28, 22, 23, 26, 27, 30, 31}, false, 2,
                    {"피박 2배"}, {ANI_PEEBAK}},
        PenaltyCase{"no_pi_bak_against_seven", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19},
                    {28, 22, 23, 26, 27, 30, 31, 34}, false, 1, {}, {}},
        PenaltyCase{"no_pi_bak_against_no_junk", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, {28}, false, 1, {}, {}},
        PenaltyCase{"pi_bak_counts_junk_values", {41, 47, 48, 49, 2}, {28, 50, 22}, false, 2, {"피박 2배"},
                    {ANI_PEEBAK}},
        PenaltyCase{"go_bak", {4, 12, 29, 16, 20}, {28, 2}, true, 12, {"고박 2배"}, {ANI_GOBAK}},
        // Seven animals: godori 5 + animals 3 = 8, doubled; the mungdda line has no effect.
        PenaltyCase{"mungdda", {4, 12, 29, 16, 20, 24, 36}, {28}, false, 16, {"멍따 2배"}, {}},
        PenaltyCase{"all_four_in_order", {0, 8, 28, 4, 12, 29, 16, 20, 24, 36, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19},
                    {22, 23}, true, (3 + 5 + 3 + 1) * 16,
                    {"광박 2배", "피박 2배", "고박 2배", "멍따 2배"},
                    {ANI_GWANGBAK, ANI_PEEBAK, ANI_GOBAK}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CounterCase {
  // nagari and mission are multipliers that are used as they stand, with 0 and 1 meaning none.
  // shake is a count, and each one doubles.
  int shake, nagari, mission;
  std::int64_t multiplier;
  std::vector<std::string> lines;
};

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, ShakeNagariMission) {
  const CounterCase& c = GetParam();
  const OwnedPiles me = seven_points(), them = safe_opponent();
  FinalScoreInput in = input(me, them);
  in.shake_count = c.shake;
  in.nagari = c.nagari;
  in.mission_multiplier = c.mission;
  const FinalScore s = final_score(in);
  EXPECT_EQ(s.multiplier, c.multiplier);
  // Shown points stay at 7 because these counters act on the multiplier alone: 1 shake, nagari 4
  // and mission 2 give 2 * 4 * 2 = 16.
  EXPECT_EQ(s.score, 7 * c.multiplier);
  EXPECT_EQ(s.shown, 7);
  EXPECT_EQ(texts(s.multiplier_lines), c.lines);
  EXPECT_EQ(s.marks.shake, c.shake >= 1);
  EXPECT_EQ(s.marks.nagari, c.nagari != 0);
  EXPECT_EQ(s.marks.mission, c.mission > 1);
}

INSTANTIATE_TEST_SUITE_P(Counters, CounterTest,
                         ::testing::Values(CounterCase{1, 0, 1, 2, {"흔들기 2배"}}, CounterCase{2, 0, 1, 4, {"흔들기 4배"}},
                                           CounterCase{3, 0, 1, 8, {"흔들기 8배"}},
                                           // A fourth shake or bomb keeps doubling.
                                           CounterCase{4, 0, 1, 16, {"흔들기 16배"}},
                                           CounterCase{0, 2, 1, 2, {"나가리 2배"}}, CounterCase{0, 8, 1, 8, {"나가리 8배"}},
                                           CounterCase{0, 0, 3, 3, {"미션성공 3배"}},
                                           CounterCase{1, 4, 2, 16, {"흔들기 2배", "나가리 4배", "미션성공 2배"}}));

TEST(FinalScore, EveryMultiplierTogetherInLabelOrder) {
  const OwnedPiles me({0, 8, 28, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19});  // 3 + 1 = 4
  // One junk card and no bright bring both gwang-bak and pi-bak on the opponent.
  const OwnedPiles them({22});
  FinalScoreInput in = input(me, them);
  in.go_count = 3;
  in.opponent_called_go = true;
  in.shake_count = 1;
  in.nagari = 2;
  in.mission_multiplier = 2;
  const FinalScore s = final_score(in);
  EXPECT_EQ(texts(s.multiplier_lines), (std::vector<std::string>{"고 2배", "광박 2배", "피박 2배", "고박 2배",
                                                                  "흔들기 2배", "나가리 2배", "미션성공 2배"}));
  // Seven doublings make 128. The third Go also adds its two points first, so 4 becomes 6 and the
  // score is 768.
  EXPECT_EQ(s.multiplier, 2 * 2 * 2 * 2 * 2 * 2 * 2);
  EXPECT_EQ(s.shown, 6);
  EXPECT_EQ(s.score, (4 + 2) * 128);
  EXPECT_EQ(s.result_label(), "6점 X 128배");
}

TEST(FinalScore, ExtremeCountersSaturateInsteadOfWrapping) {
  const OwnedPiles me = seven_points(), them = safe_opponent();
  FinalScoreInput in = input(me, them);
  in.go_count = 99;
  in.shake_count = 99;
  const FinalScore s = final_score(in);
  // 99 Go calls and 99 shakes would need a multiplier far beyond 64 bits. The score must stop at
  // the maximum, and the multiplier must not wrap to zero or below.
  EXPECT_EQ(s.score, std::numeric_limits<std::int64_t>::max());
  EXPECT_GT(s.multiplier, 0);
}

// The score alone (used for the Go/Stop offer) and the figures without text equal the full
// computation on random piles.
TEST(FinalScore, QuickScoreEqualsFullScoreOnRandomGames) {
  // A fixed seed lets a failing round be repeated.
  std::mt19937 rng(99);
  for (int round = 0; round < 2000; ++round) {
    std::vector<Serial> deck = full_deck();
    std::shuffle(deck.begin(), deck.end(), rng);
    OwnedPiles me, them;
    // At most 24 + 19 = 43 cards are dealt, fewer than the deck holds. The second pile starts
    // where the first ends, so no card is in both.
    const std::size_t a = rng() % 25, b = rng() % 20;
    for (std::size_t i = 0; i < a; ++i) me.add(deck[i]);
    for (std::size_t i = a; i < a + b; ++i) them.add(deck[i]);
    FinalScoreInput in = input(me, them);
    in.go_count = static_cast<int>(rng() % 6);
    in.opponent_called_go = (rng() & 1) != 0;
    in.shake_count = static_cast<int>(rng() % 4);
    // The counters are drawn from small values, which keeps the products far from saturation; the
    // product check at the end of the round depends on that.
    in.nagari = std::array<int, 4>{0, 2, 4, 8}[rng() % 4];
    in.mission_multiplier = std::array<int, 3>{1, 2, 5}[rng() % 3];
    const FinalScore s = final_score(in);
    ASSERT_EQ(final_score_points(in), s.score);
    const FinalScore figures = final_score_figures(in);
    ASSERT_EQ(figures.score, s.score);
    ASSERT_EQ(figures.shown, s.shown);
    ASSERT_EQ(figures.multiplier, s.multiplier);
    ASSERT_EQ(figures.go_count, s.go_count);
    ASSERT_EQ(figures.effects, s.effects);
    // Packing the marks into an array compares all eight in one assertion.
    const auto marks = [](const ResultMarks& m) {
      return std::array<bool, 8>{m.go, m.gwang_bak, m.pi_bak, m.go_bak, m.mungdda, m.shake, m.nagari, m.mission};
    };
    ASSERT_EQ(marks(figures.marks), marks(s.marks));
    ASSERT_TRUE(figures.score_lines.empty() && figures.multiplier_lines.empty());
    // The paid score is always the shown points times the multiplier the label names.
    ASSERT_EQ(s.score, s.shown * s.multiplier);
  }
}

TEST(NumberText, ThousandsSeparators) {
  EXPECT_EQ(group_thousands(0), "0");
  EXPECT_EQ(group_thousands(999), "999");
  EXPECT_EQ(group_thousands(1000), "1,000");
  EXPECT_EQ(group_thousands(1234567), "1,234,567");
  EXPECT_EQ(group_thousands(-1234), "-1,234");
  // The lowest value has no positive counterpart in 64 bits, so its digits cannot be obtained by
  // simply negating it.
  EXPECT_EQ(group_thousands(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

}  // namespace
}  // namespace gostop::match
