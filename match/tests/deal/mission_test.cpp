/*
 * Checks the bonus missions of a round: which cards a mission type asks for, its multiplier and
 * reward, and how the strip reacts to captures. SetMission builds the strip from the table and the
 * type, and CheckMissionUser then updates it capture by capture. It reports success or failure at
 * the moment the outcome is settled, and later captures return none.
 */
#include "match/deal/mission.h"

#include <gtest/gtest.h>

#include "match/tests/table/table_builder.h"

namespace gostop::match {
namespace {

struct MissionCase {
  int type;
  std::vector<Serial> cards;
  int multiplier;
};

TEST(Mission, CardsAndMultipliers) {
  // Types 1 to 12 ask for the whole month. 31 and 32 have a multiplier but no cards, and 0 and 38
  // lie outside the table. The lists are compared in order, so 49 has to come after 50 in type 37.
  const std::vector<MissionCase> cases{
      {1, {0, 1, 2, 3}, 4},  {12, {44, 45, 46, 47}, 4},  {13, {4, 12, 29}, 2},        {17, {32, 41, 47}, 2},
      {18, {0, 8, 28}, 3},   {19, {0, 1}, 2},             {25, {24, 25}, 2},           {30, {44, 45}, 2},
      {31, {}, 3},           {32, {}, 4},                 {33, {0, 8, 28, 40, 44}, 5}, {37, {41, 47, 48, 50, 49}, 5},
      {0, {}, 0},            {38, {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mission_cards(c.type), c.cards) << c.type;
    EXPECT_EQ(mission_multiplier(c.type), c.multiplier) << c.type;
  }
}

TEST(Mission, RewardTable) {
  EXPECT_EQ(SetZeltMission(1000, 33), 100);
  EXPECT_EQ(SetZeltMission(10000, 35), 420);
  EXPECT_EQ(SetZeltMission(10000, 36), 420);
  EXPECT_EQ(SetZeltMission(10000000, 37), 8000);
  // An amount that is not in the table pays nothing, and neither does a type below 33.
  EXPECT_EQ(SetZeltMission(2000, 33), 0);
  EXPECT_EQ(SetZeltMission(1000, 32), 0);
  EXPECT_EQ(reward_text(10000000, 33), "※ 미션 클리어 후 승리시 젤트 지급 (10,000P 상당)");
  EXPECT_EQ(grouped_digits(1234567), "1,234,567");
  // The minus sign must not count as a digit when the groups of three are formed.
  EXPECT_EQ(grouped_digits(-1000), "-1,000");
  EXPECT_EQ(grouped_digits(999), "999");
}

TEST(Mission, BonusCardsAlreadyInAJunkPileCountAtOnce) {
  Table t = testing::build_table({.piles = {{CARDPOS_P2_P, {49}}}});
  const MissionSetup setup = SetMission(t, 37);
  ASSERT_EQ(setup.already_captured.size(), 1u);
  EXPECT_EQ(setup.already_captured[0], (std::pair<Side, Serial>{Side::opponent, 49}));
}

TEST(Mission, LastCardCapturedBySoleHolderSucceeds) {
  MissionStrip strip = SetMission(Table{}, 25).strip;
  EXPECT_EQ(CheckMissionUser(strip, Side::local, 24), MissionEffect::none);
  EXPECT_EQ(CheckMissionUser(strip, Side::local, 25), MissionEffect::success);
  EXPECT_TRUE(strip.success_shown);
  // down marks a card taken by the local player; up is the mark for the opponent.
  EXPECT_TRUE(strip.cards[0].down);
  EXPECT_TRUE(strip.cards[0].blank);
}

TEST(Mission, CardsSplitBetweenPlayersFail) {
  MissionStrip strip = SetMission(Table{}, 25).strip;
  EXPECT_EQ(CheckMissionUser(strip, Side::opponent, 24), MissionEffect::none);
  // 24 is with the opponent, so once 25 goes to the local player nobody can hold both.
  EXPECT_EQ(CheckMissionUser(strip, Side::local, 25), MissionEffect::failure);
  EXPECT_FALSE(strip.success_shown);
  // Already shown: not started again.
  EXPECT_EQ(CheckMissionUser(strip, Side::local, 3), MissionEffect::none);
}

TEST(Mission, TextAndEmptyMissionsNeverSucceed) {
  // These types have no cards, and a test for all cards held would be true at once on an empty
  // list.
  for (int type : {31, 32, 0}) {
    MissionStrip strip = SetMission(Table{}, type).strip;
    EXPECT_EQ(CheckMissionUser(strip, Side::local, 0), MissionEffect::none) << type;
    EXPECT_FALSE(strip.success_shown) << type;
  }
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

TEST(Mission, BoardCardsShowingTheMark) {
  Table t = testing::build_table({.slots = {{0, {25}}, {1, {3}}, {2, {24}}}});
  // The result follows the slots, 25 before 24, and not the order of the mission.
  EXPECT_EQ(board_mission_cards(t, SetMission(t, 25).strip), (std::vector<Serial>{25, 24}));
}

}  // namespace
}  // namespace gostop::match
