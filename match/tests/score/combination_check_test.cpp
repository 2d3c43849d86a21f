/*
 * Checks which combination animations a capture sets off. The input holds the cards just taken and
 * both sides' piles after the capture; the result lists the effects in playing order and the side
 * they are shown on. A set counts when the capture added a card to it, so a pile that already held
 * the set stays silent.
 */
#include "match/score/combination_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/tests/score/pile_fixture.h"

namespace gostop::match {
namespace {

using testing::OwnedPiles;

struct ComboCase {
  const char* name;
  Side player;
  // The cards taken in this capture; they must also be listed in mine.
  std::vector<Serial> captured;
  OwnedPiles mine;  // after the capture
  OwnedPiles theirs;
  std::vector<Collection_Animation> effects;
};

class CombinationTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(CombinationTest, Effects) {
  const ComboCase& c = GetParam();
  CombinationInput in;
  in.player = c.player;
  in.captured = c.captured;
  in.player_piles = c.mine.view();
  in.other_piles = c.theirs.view();
  const CombinationEffects out = check_combinations(in);
  EXPECT_EQ(out.effects, c.effects);
  // The placement follows the capturing side, whichever effects are found.
  EXPECT_EQ(out.placement, c.player == Side::local ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationTest,
    ::testing::Values(
        ComboCase{"godori_completed", Side::local, {29, 30}, {4, 12, 29, 30}, {}, {ANI_GODORI}},
        ComboCase{"godori_chance", Side::local, {29}, {4, 29}, {}, {ANI_GODORICHANCE}},
        ComboCase{"godori_blocked_by_opponent", Side::local, {29}, {4, 29}, {12}, {}},
        ComboCase{"godori_warning_for_opponent", Side::opponent, {29}, {4, 29}, {}, {ANI_GODORIWARNING}},
        ComboCase{"one_bird_nothing", Side::local, {29}, {29}, {}, {}},
        ComboCase{"third_bright", Side::local, {28}, {0, 8, 28}, {}, {ANI_TGWANG}},
        ComboCase{"fourth_bright", Side::local, {40}, {0, 8, 28, 40}, {}, {ANI_FGWANG}},
        ComboCase{"fifth_bright", Side::opponent, {44}, {0, 8, 28, 40, 44}, {}, {ANI_OGWANG}},
        ComboCase{"two_brights_nothing", Side::local, {8}, {0, 8}, {}, {}},
        ComboCase{"brights_without_bright_capture", Side::local, {2}, {0, 8, 28, 2}, {}, {}},
        ComboCase{"red_ribbons", Side::local, {9}, {1, 5, 9}, {}, {ANI_HONGDAN}},
        ComboCase{"blue_chance", Side::local, {33}, {21, 33}, {}, {ANI_CHUNGDANCHANCE}},
        ComboCase{"grass_warning", Side::opponent, {17}, {13, 17}, {}, {ANI_CHODANWARNING}},
        ComboCase{"seven_animals", Side::local, {45}, {16, 20, 24, 32, 36, 45, 4}, {}, {ANI_MUNGDDA}},
        ComboCase{"seven_animals_needs_animal_capture", Side::local, {2}, {16, 20, 24, 32, 36, 45, 4, 2}, {}, {}},
        ComboCase{"order_brights_mungdda_godori_grass_blue_red", Side::local,
                  {28, 29, 13, 21, 1},
                  {0, 8, 28, 4, 12, 29, 16, 20, 24, 36, 13, 17, 21, 33, 1, 5},
                  {},
                  {ANI_TGWANG, ANI_MUNGDDA, ANI_GODORI, ANI_CHODANCHANCE, ANI_CHUNGDANCHANCE, ANI_HONGDANCHANCE}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Combination, SevenAnimalsPlaysOncePerGame) {
  OwnedPiles mine{16, 20, 24, 32, 36, 45, 4};
  CombinationInput in;
  const std::vector<Serial> captured{45};
  in.captured = captured;
  in.player_piles = mine.view();
  CombinationEffects first = check_combinations(in);
  EXPECT_TRUE(first.mungdda_played);
  // The caller has to carry the flag into the next check. The second call uses the same piles for
  // the opponent and stays silent, so the flag covers both sides and not just the one that earned
  // it.
  in.mungdda_played = first.mungdda_played;
  in.player = Side::opponent;
  EXPECT_TRUE(check_combinations(in).effects.empty());
}

}  // namespace
}  // namespace gostop::match
