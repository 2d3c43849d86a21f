/*
 * Checks which side a mission multiplies the score for, and when a reward mission counts as won.
 * Card missions depend on the success flag and on the arrows of their cards, while the text
 * mission tried here applies to both sides.
 */
#include "match/score/mission_bonus.h"

#include <gtest/gtest.h>

namespace gostop::match {
namespace {

// The two flags set the arrows of the first card: down stands for the local side, up for the
// opponent. The second card keeps its down arrow throughout, yet the opponent still gets the
// multiplier when the first points up.
MissionStrip card_mission(bool success, bool first_down, bool first_up) {
  MissionStrip strip;
  strip.type = 25;
  strip.multiplier = 2;
  strip.cards = {MissionCard{24, true, first_down, first_up}, MissionCard{25, true, true, false}};
  strip.success_shown = success;
  return strip;
}

TEST(MissionBonus, CardMissionNeedsSuccessAndTheScorersArrow) {
  EXPECT_EQ(mission_multiplier_for(card_mission(true, true, false), Side::local), 2);
  EXPECT_EQ(mission_multiplier_for(card_mission(true, true, false), Side::opponent), 1);
  EXPECT_EQ(mission_multiplier_for(card_mission(true, false, true), Side::opponent), 2);
  EXPECT_EQ(mission_multiplier_for(card_mission(false, true, false), Side::local), 1);
}

TEST(MissionBonus, TextMissionsAlwaysApply) {
  MissionStrip strip;
  strip.type = 32;
  strip.multiplier = mission_multiplier(32);
  EXPECT_EQ(mission_multiplier_for(strip, Side::local), 4);
  EXPECT_EQ(mission_multiplier_for(strip, Side::opponent), 4);
  EXPECT_FALSE(reward_mission_won(strip, Side::local));
}

TEST(MissionBonus, RewardMissionWonOnlyByTheLocalWinner) {
  MissionStrip strip = card_mission(true, true, false);
  strip.type = 33;
  EXPECT_TRUE(reward_mission_won(strip, Side::local));
  EXPECT_FALSE(reward_mission_won(strip, Side::opponent));
  EXPECT_FALSE(reward_mission_won(MissionStrip{}, Side::local));
}

}  // namespace
}  // namespace gostop::match
