// The effect queue: steps at their ticks, containers, the turn timer, pause, marks, coins and steals.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sound/sound_idx.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Recorded plays hold clip paths, not sound ids, so ids are turned into paths before they are
// compared.
std::string clip(app::SOUNDIDX id) { return std::string(app::sound_clip_path(static_cast<std::int32_t>(id))); }

class Effects : public ::testing::Test, public TableFixture {
 protected:
  void SetUp() override {
    t().GameClear(false);
    advance(0.1);
  }
  Animation_Manager& ani() { return t().ani; }
  // Runs frames until `n` more ticks of the queue have happened.
  void ticks(int n) {
    // A tick is recognised by nextTime changing, and frames run singly so that the helper stops
    // right at it. The assertion leaves only this helper when no tick comes within 100 frames; the
    // calling test is marked as failed but goes on.
    for (int i = 0; i < n; ++i) {
      const double before = ani().nextTime;
      for (int guard = 0; guard < 100 && ani().nextTime == before; ++guard) runtime.advance_frames(1);
      ASSERT_NE(ani().nextTime, before) << "no tick";
    }
  }
  // lAnimation and lAniDelay run in parallel: the step of an effect is at the same index as its
  // number. -1 means the effect is not in the queue.
  int step_of(std::int32_t effect) {
    for (std::size_t i = 0; i < ani().lAnimation.size(); ++i) {
      if (ani().lAnimation[i] == effect) return ani().lAniDelay[i];
    }
    return -1;
  }
  // Queues an effect directly, without the game manager, and therefore raises bAni itself.
  void start(std::int32_t effect) {
    ani().bAni = true;
    ani().PlusAni(effect);
  }
  int plays_of(app::SOUNDIDX id) {
    int n = 0;
    for (const auto& p : audio.plays()) n += p.clip == clip(id) ? 1 : 0;
    return n;
  }
};

// The timer makes ten steps a second and shows 10 - (step - 1) / 10 in whole seconds: 10 at step
// 1, 6 at step 50, 5 at step 51, 1 at step 100 and 0 at step 101, where the turn times out.
TEST_F(Effects, TurnTimerTicksWarnsAndTimesOutTouchingTheFirstHandCard) {
  give(match::CARDPOS_P1_HAND, {5, 9});
  std::vector<match::Serial> touched;
  int timeouts = 0;
  t().requests.hand_card_touched = [&](BtnCard& c) { touched.push_back(c.cardSerial); };
  t().requests.turn_timed_out = [&] { ++timeouts; };
  gm().turnSign = 0;
  ani().SetTimer(10);
  ticks(1);
  EXPECT_TRUE(ani().TIMER->active_self());
  // Num1 is the units digit and Num2 the tens, so 10 seconds read as 0 and 1.
  EXPECT_EQ(ani().TIMER_Num1->sprite_name(), "img_timer_0");
  EXPECT_EQ(ani().TIMER_Num2->sprite_name(), "img_timer_1");
  ticks(39);
  EXPECT_EQ(plays_of(app::SOUNDIDX::NS_TIMER), 0);
  ticks(1);  // step 41
  EXPECT_EQ(plays_of(app::SOUNDIDX::NS_TIMER), 1);
  ticks(9);  // step 50: still 6 seconds
  EXPECT_FALSE(ani().TIMER_Warning->playing());
  ticks(1);  // step 51: the digits read 5
  EXPECT_EQ(ani().TIMER_Num1->sprite_name(), "img_timer_5");
  EXPECT_TRUE(ani().TIMER_Warning->playing());
  ticks(30);  // step 81
  // The sound started at step 41, and a further one every ten steps, at 51, 61, 71 and 81, makes
  // five.
  EXPECT_EQ(plays_of(app::SOUNDIDX::NS_TIMER), 5);
  ticks(19);  // step 100: 1 second left
  EXPECT_TRUE(touched.empty());
  EXPECT_EQ(ani().TIMER_Num1->sprite_name(), "img_timer_1");
  ticks(1);  // step 101: 0
  ASSERT_EQ(touched.size(), 1u);
  // Of the hand {5, 9} the first card is played for the player, and exactly once.
  EXPECT_EQ(touched[0], 5);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(ani().TIMER->active_self());
  EXPECT_EQ(step_of(match::ANI_TIMER), -1);
  EXPECT_EQ(ani().nTime, 0);
}

TEST_F(Effects, ATouchTakesTheTimerOutOfTheQueue) {
  give(match::CARDPOS_P1_HAND, {5});
  gm().turnSign = 0;
  ani().SetTimer(10);
  ticks(3);
  // Touching a card must drop the timer from the queue and hide it at once, with no further tick,
  // or it could still time out a turn already played.
  cm().myhand[0]->OnClick();
  EXPECT_EQ(step_of(match::ANI_TIMER), -1);
  EXPECT_FALSE(ani().TIMER->active_self());
}

TEST_F(Effects, BrightContainerIsPlacedByThePlayer) {
  ani().Gwang = 1;
  start(match::ANI_TGWANG);
  ticks(1);
  EXPECT_FLOAT_EQ(ani().GWANG->position().y, 325.0f);
  EXPECT_TRUE(ani().effect_object(match::ANI_TGWANG).active_self());
  EXPECT_TRUE(ani().part("TGWANG_Shade").active_self());
  // Changing the player in the middle of the effect shows that the container is placed again at a
  // later step: y goes from 325 to 0 by step 4.
  ani().Gwang = 0;
  ticks(3);  // step 4
  EXPECT_FLOAT_EQ(ani().GWANG->position().y, 0.0f);
  EXPECT_TRUE(ani().part("TGWANG_Gwang").active_self());
  ticks(15);  // step 19: ends
  EXPECT_FALSE(ani().effect_object(match::ANI_TGWANG).active_self());
  EXPECT_FALSE(ani().part("TGWANG_Light3").active_self());
  EXPECT_EQ(step_of(match::ANI_TGWANG), -1);
  EXPECT_FALSE(ani().bAni);
}

// Both effects stand at step 14 after 14 ticks. Tick 15 ends the first and passes over the second,
// which therefore reaches step 18 at tick 19 and ends at tick 20.
TEST_F(Effects, AnEffectEndingSkipsTheNextOneForThatTick) {
  start(match::ANI_MUNGDDA);  // ends at 15
  start(match::ANI_TGWANG);   // ends at 19
  ticks(14);
  EXPECT_EQ(step_of(match::ANI_MUNGDDA), 14);
  EXPECT_EQ(step_of(match::ANI_TGWANG), 14);
  ticks(1);
  EXPECT_EQ(step_of(match::ANI_MUNGDDA), -1);
  EXPECT_EQ(step_of(match::ANI_TGWANG), 14);
  ticks(4);
  EXPECT_EQ(step_of(match::ANI_TGWANG), 18);
  ticks(1);  // step 19, one tick later than it would have been alone
  EXPECT_EQ(step_of(match::ANI_TGWANG), -1);
}

// Leaving the queue and being hidden are separate things: the mark is out of the queue after one
// step, but its object stays in view until GameClear.
TEST_F(Effects, PenaltyMarkEndsAtOnceAndStaysUntilTheReset) {
  start(match::ANI_PEEBAK);
  ticks(1);
  EXPECT_EQ(step_of(match::ANI_PEEBAK), -1);
  EXPECT_TRUE(ani().effect_object(match::ANI_PEEBAK).active_self());
  t().GameClear(false);
  EXPECT_FALSE(ani().effect_object(match::ANI_PEEBAK).active_self());
}

TEST_F(Effects, PausePanelStopsTheTicks) {
  ani().nGo = 3;
  start(match::ANI_GO3);
  ticks(2);
  EXPECT_EQ(ani().sprite_part("GO_Go").sprite_name(), "img_3go_1");
  ani().obj_Pause->set_active(true);
  // A second would be about ten ticks, yet the step must stay at 2. The time is advanced directly
  // because ticks() fails when no tick comes.
  advance(1.0);
  EXPECT_EQ(step_of(match::ANI_GO3), 2);
  ani().obj_Pause->set_active(false);
  ticks(2);
  EXPECT_EQ(step_of(match::ANI_GO3), 4);
  EXPECT_TRUE(ani().part("GO_Shade").active_self());
}

// The fill is (step - 1) / 2: 0, then 0.5, then 1 at step 3. Being full is what takes the mark out
// of the queue, while its object stays visible.
TEST_F(Effects, MissionMarkFillsInHalvesAndStays) {
  start(match::ANI_MISSION_O);
  ticks(1);
  EXPECT_FLOAT_EQ(ani().sprite_part("MISSION_O_O").fill_amount(), 0.0f);
  ticks(1);
  EXPECT_FLOAT_EQ(ani().sprite_part("MISSION_O_O").fill_amount(), 0.5f);
  ticks(1);
  EXPECT_FLOAT_EQ(ani().sprite_part("MISSION_O_O").fill_amount(), 1.0f);
  EXPECT_EQ(step_of(match::ANI_MISSION_O), -1);
  EXPECT_TRUE(ani().effect_object(match::ANI_MISSION_O).active_self());
}

// The set effect ends on the second of these six ticks, which costs the mark one step. Its fifth
// step, on the last tick, must still fill the second stroke and leave the queue, although the
// shared flag was cleared meanwhile.
TEST_F(Effects, MissionMarkEndsEvenWhenAnotherEffectClearsTheSharedFlag) {
  start(match::ANI_HONGDAN);  // clears the frame flag at its step 16
  ticks(14);
  start(match::ANI_MISSION_X);
  ticks(6);  // five steps, one tick skipped when the set effect ends
  EXPECT_EQ(step_of(match::ANI_MISSION_X), -1);
  EXPECT_FLOAT_EQ(ani().sprite_part("MISSION_X_X2").fill_amount(), 1.0f);
}

TEST_F(Effects, DdadakOnTheFirstTurnStealsFiveStakes) {
  // A full hand of nine cards is what makes this the first turn.
  give(match::CARDPOS_P1_HAND, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  gm().turnSign = 0;
  ani().Board = 3;
  start(match::ANI_DDADAK);
  ticks(1);
  EXPECT_FLOAT_EQ(ani().BOARD->position().x, 18.0f);
  EXPECT_FLOAT_EQ(ani().BOARD->position().y, 83.0f);
  EXPECT_EQ(ani().sprite_part("DDADAK_Char").sprite_name(), "img_ani_ddadak_1");
  ticks(12);
  EXPECT_TRUE(sent.empty());
  // The 14th tick both sends the steal and ends the effect. Five stakes come to 5000, so the stake
  // is 1000 here.
  ticks(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "MoneySteal 5000");
  EXPECT_FALSE(ani().effect_object(match::ANI_DDADAK).active_self());
}

// The hand is full as in the test above, but it is the opponent's turn, so no steal may be sent
// from this side. Requests are matched by their beginning, so any amount would be caught.
TEST_F(Effects, OpponentsZzokStealsNothingHere) {
  give(match::CARDPOS_P1_HAND, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  gm().turnSign = 1;
  start(match::ANI_ZZOK);
  ticks(26);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("MoneySteal", 0) == 0; }),
            0);
}

TEST_F(Effects, FirstPpukSendsTenCoinsThatGoAway) {
  gm().turnSign = 0;
  start(match::ANI_BBUCK1);
  ticks(1);
  EXPECT_EQ(ani().items_->child_count(), 10u);
  const platform::Node& coin = *ani().items_->child_at(0);
  // Each coin starts at a scattered place, from 15 to the left of x = 367 to 14 to its right, so
  // the test checks a range and not a point.
  EXPECT_GE(coin.position().x, 367.0f - 15);
  EXPECT_LE(coin.position().x, 367.0f + 14);
  advance(1.8);
  EXPECT_EQ(ani().items_->child_count(), 0u);
}

// The numbers lie just past both ends of the table, whose last effect is 39. A direct start must
// be ignored, and one through the game manager must be logged without entering the queue or
// leaving bAni set.
TEST_F(Effects, UnknownEffectsDoNothing) {
  ani().ANISTART(40, 1);
  ani().ANISTART(-1, 1);
  EXPECT_EQ(effect_object_name(40), "");
  gm().aniStarting(kLocal, static_cast<match::Collection_Animation>(41), 0);
  advance(0.3);
  EXPECT_TRUE(ani().lAnimation.empty());
  EXPECT_FALSE(ani().bAni);
  EXPECT_TRUE(app.log.contains("PlusAni: no effect 41"));
}

}  // namespace
}  // namespace gostop::table::testing

namespace gostop::table::testing {
namespace {

// The time-out in real seconds: step 101 comes 100 steps of 0.1 s after the first, so there is no
// touch at 9.9 s and exactly one by 10.2 s.
TEST_F(Effects, TenSecondTimerTimesOutAfterTenSeconds) {
  give(match::CARDPOS_P1_HAND, {5});
  int touches = 0;
  t().requests.hand_card_touched = [&](BtnCard&) { ++touches; };
  gm().turnSign = 0;
  ani().SetTimer(10);
  advance(9.9);
  EXPECT_EQ(touches, 0);
  advance(0.3);
  EXPECT_EQ(touches, 1);
}

}  // namespace
}  // namespace gostop::table::testing
