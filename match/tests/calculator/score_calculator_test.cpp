/*
 * Drives run_score_calculator with command-line style arguments and compares its exit code and
 * text output. The cases go through run, which collects the output in a string stream and returns
 * it with the code. The success cases pin the printed lines, their order and the closing score
 * line, so a change of wording or order fails them. The parameterised cases feed one bad argument
 * list each and look for a fragment of the error line.
 */
#include "match/calculator/score_calculator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gostop::match {
namespace {

struct CalculatorRun {
  int code;
  std::string out;
};

CalculatorRun run(std::vector<std::string> args) {
  std::ostringstream out;
  const int code = run_score_calculator(args, out);
  return CalculatorRun{code, out.str()};
}

TEST(ScoreCalculator, ListsLinesThenTheScore) {
  // The bright pile holds 44, the twelfth-month bright, so three brights give 2 points here and
  // not 3: 2 + 5 + 3 = 10. The opponent's 28 is a bright, which keeps the multiplier at 1. The
  // empty animal= and ribbon= must be accepted as empty piles.
  const CalculatorRun r = run({"--score", "bright=0,8,44 animal=4,12,29 ribbon=1,5,9 junk=2,3,41", "--vs",
                     "bright=28 animal= ribbon= junk=14"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "광 2점\n고도리 5점\n홍단 3점\nscore 10 shown 10 multiplier 1\n");
}

TEST(ScoreCalculator, OpponentWithoutBrightsGivesGwangBak) {
  const CalculatorRun r = run({"--score", "bright=0,8,44 animal=4,12,29 ribbon=1,5,9 junk=2,3,41"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "광 2점\n고도리 5점\n홍단 3점\n광박 2배\nscore 20 shown 10 multiplier 2\n");
}

TEST(ScoreCalculator, CountersAndPenalties) {
  // Brights 3, ten junk 1 and the Go bonus 2 make the shown 6. Six doublings follow, one for each
  // 2배 line: 6 × 64 = 384. The value after --nagari is the factor itself, not a count, and --go=3
  // covers the joined spelling beside the spaced one.
  const CalculatorRun r = run({"--score", "bright=0,8,28 junk=2,3,6,7,10,11,14,15,18,19", "--vs", "junk=22,23", "--go=3",
                     "--shake", "1", "--nagari", "2", "--vs-go", "1"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "광 3점\n피 1점\n고 2배\n광박 2배\n피박 2배\n고박 2배\n흔들기 2배\n나가리 2배\n"
            "score 384 shown 6 multiplier 64\n");
}

// A full hand of penalties from an ordinary game: three brights, godori, blue ribbons and ten junk
// (3 + 5 + 3 + 1 = 12), two Go (+2), against an opponent with no bright and five junk, after one
// shake: 14 × 2 (gwang-bak) × 2 (pi-bak) × 2 (shake) = 112.
TEST(ScoreCalculator, OrdinaryGameWithPenalties) {
  const CalculatorRun r = run({"--score",
                               "bright=0,8,28 animal=4,12,29 ribbon=21,33,37 junk=2,3,6,7,10,11,14,15,18,19",
                               "--vs", "animal=16 junk=22,23,26,27,30", "--go", "2", "--shake", "1"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "고 2점\n광 3점\n고도리 5점\n청단 3점\n피 1점\n광박 2배\n피박 2배\n흔들기 2배\n"
            "score 112 shown 14 multiplier 8\n");
}

TEST(ScoreCalculator, OneGoLineLeadsTheScoreLines) {
  // The lone bright adds nothing, so godori 5 and one Go 1 give 6.
  const CalculatorRun r = run({"--score", "animal=4,12,29 bright=28", "--vs", "bright=0", "--go", "1"});
  EXPECT_EQ(r.out, "고 1점\n고도리 5점\nscore 6 shown 6 multiplier 1\n");
}

TEST(ScoreCalculator, NinthMonthAnimalMayLieInTheJunk) {
  // 32 counts as two junk when it lies there, so with eight single cards the pile reaches ten,
  // worth 1 point. Seven junk on the other side are enough to escape pi-bak, where five were not.
  const CalculatorRun r = run({"--score", "junk=32,2,3,6,7,10,11,14,15", "--vs", "bright=0 junk=22,23,26,27,30,31,34"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "피 1점\nscore 1 shown 1 multiplier 1\n");
}

struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // part of the error line
};

class ScoreCalculatorErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(ScoreCalculatorErrors, ClearMessage) {
  const CalculatorRun r = run(GetParam().args);
  EXPECT_EQ(r.code, 2);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(r.out.rfind("error: ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(GetParam().message), std::string::npos) << r.out;
}

// 32 is accepted as animal and as junk, so twice_across_piles reaches the duplicate check and not
// the pile check. The name becomes part of the test name and has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreCalculatorErrors,
    ::testing::Values(BadInput{"unknown_card", {"--score", "junk=51"}, "unknown card '51'"},
                      BadInput{"not_a_number", {"--score", "junk=2,x"}, "unknown card 'x'"},
                      BadInput{"negative", {"--score", "junk=-1"}, "unknown card '-1'"},
                      BadInput{"empty_item", {"--score", "junk=2,,3"}, "unknown card ''"},
                      BadInput{"twice", {"--score", "junk=2,2"}, "card 2 given twice"},
                      BadInput{"twice_across_piles", {"--score", "animal=32 junk=32"}, "card 32 given twice"},
                      BadInput{"both_players", {"--score", "junk=2", "--vs", "junk=2"}, "in both players' piles"},
                      BadInput{"wrong_pile", {"--score", "animal=0"}, "card 0 is not a animal card"},
                      BadInput{"bonus_as_ribbon", {"--score", "ribbon=48"}, "card 48 is not a ribbon card"},
                      BadInput{"unknown_pile", {"--score", "gwang=0"}, "unknown pile 'gwang'"},
                      BadInput{"pile_twice", {"--score", "junk=2 junk=3"}, "pile 'junk' given twice"},
                      BadInput{"no_equals", {"--score", "junk"}, "expected pile=cards"},
                      BadInput{"missing_score", {"--go", "1"}, "--score"},
                      BadInput{"missing_value", {"--score"}, "needs a value"},
                      BadInput{"bad_go", {"--score", "junk=2", "--go", "two"}, "--go needs a whole number"},
                      BadInput{"negative_shake", {"--score", "junk=2", "--shake", "-1"}, "--shake needs"},
                      BadInput{"nagari_not_carried", {"--score", "junk=2", "--nagari", "3"}, "0, 2, 4 or 8"},
                      BadInput{"unknown_option", {"--score", "junk=2", "--fast"}, "unknown option '--fast'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::match
