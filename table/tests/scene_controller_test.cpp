// The scene controller: signs, score digits, counters read back from their sprite names, mission
// strips, the stake label, the countdown, delayed effect starts and the auto-mode card choice.
#include <gtest/gtest.h>

#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Calls the scene controller directly on a built table and reads the outcome from what the widgets
// hold: active flags, sprite names, texts and positions. Each test starts from a table cleared as
// before a deal, then sets the turn, hand or marks it needs. Timed behaviour is stepped with
// `advance`, often with one check before the deadline and one after it. Results that leave the
// controller, such as a touched card or a finished countdown, arrive through callbacks that the
// tests replace with recorders.
class SceneController : public ::testing::Test, public TableFixture {
 protected:
  void SetUp() override { t().GameClear(false); }
};

// One row of the score display; `units` and `tens` are compared only when the matching digit is
// shown, so hidden digits leave them empty.
struct ScoreCase {
  int num;
  bool score_shown, units_shown, tens_shown;
  const char* units;
  const char* tens;
};

class ScoreDigits : public SceneController, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreDigits, ShowOneOrTwoDigits) {
  const ScoreCase& c = GetParam();
  // The units widget comes before the tens widget: 12 puts 2 in NUM1 and 1 in NUM2. A score of 7
  // hides the tens, and 0 hides both digits together with the score sign.
  GameMain::GetScore(c.num, gm().sprMyScore_NUM1, gm().sprMyScore_NUM2, gm().sprMyScore);
  EXPECT_EQ(gm().sprMyScore->active_self(), c.score_shown);
  EXPECT_EQ(gm().sprMyScore_NUM1->active_self(), c.units_shown);
  EXPECT_EQ(gm().sprMyScore_NUM2->active_self(), c.tens_shown);
  if (c.units_shown) {
    EXPECT_EQ(gm().sprMyScore_NUM1->sprite_name(), c.units);
  }
  if (c.tens_shown) {
    EXPECT_EQ(gm().sprMyScore_NUM2->sprite_name(), c.tens);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ScoreDigits,
                         ::testing::Values(ScoreCase{7, true, true, false, "img_num_score_7", ""},
                                           ScoreCase{12, true, true, true, "img_num_score_2", "img_num_score_1"},
                                           ScoreCase{0, false, false, false, "", ""}));

TEST_F(SceneController, CountersAreReadBackFromTheirSpriteNames) {
  GameMain::GetGoBbukShake(3, gm().sprMyGoNum, gm().sprMyGo);
  EXPECT_TRUE(gm().sprMyGo->active_self());
  EXPECT_EQ(gm().sprMyGoNum->sprite_name(), "img_num_GoCount_3");
  // The count is recovered from the end of the sprite name, img_num_GoCount_3 giving 3, so
  // renaming these sprites would also change the counter's value.
  EXPECT_EQ(GameMain::read_counter(*gm().sprMyGoNum), 3);
  GameMain::GetGoBbukShake(0, gm().sprMyGoNum, gm().sprMyGo);
  EXPECT_FALSE(gm().sprMyGo->active_self());
  EXPECT_FALSE(gm().sprMyGoNum->active_self());
  // An ending that is not a number reads as 0 instead of failing.
  gm().sprMyGoNum->set_sprite_name("img_num_GoCount_x");
  EXPECT_EQ(GameMain::read_counter(*gm().sprMyGoNum), 0);
}

TEST_F(SceneController, PpukEffectRaisesThePlayersCounterWhenItStarts) {
  GameMain::GetGoBbukShake(1, gm().sprYourBbukNum, gm().sprYourBbuk);
  // The 300 is a delay in milliseconds. The counter still reads 1 after 0.2 seconds and becomes 2
  // by 0.35, when the effect has started, so the number does not run ahead of the animation.
  gm().aniStarting(kOpponent, match::ANI_BBUCK2, 300);
  advance(0.2);
  EXPECT_EQ(GameMain::read_counter(*gm().sprYourBbukNum), 1);
  advance(0.15);
  EXPECT_EQ(GameMain::read_counter(*gm().sprYourBbukNum), 2);
  EXPECT_TRUE(t().ani.running(match::ANI_BBUCK2));
  EXPECT_FALSE(gm().sprMyBbuk->active_self());
}

TEST_F(SceneController, StakeLabel) {
  // Stakes from 10,000 up are counted in 만 and smaller ones in 천, with the remainder dropped:
  // 100000 / 10000 gives 10만, while 1234 / 1000 gives 1천.
  for (auto [stake, text] : {std::pair<std::int64_t, const char*>{3000, "점3천"}, {100000, "점10만"},
                             {10000000, "점1000만"}, {1000, "점1천"}, {1234, "점1천"}}) {
    app.globals.nPanMoney = stake;
    gm().show_stake();
    EXPECT_EQ(gm().lb_BetMoney->text(), text);
  }
}

TEST_F(SceneController, SignsFollowFirstAndTurn) {
  // The two signs get opposite values, 1 for the opponent and 0 for the local player, so a mix-up
  // between them would show.
  gm().firstSign = 1;
  gm().turnSign = 0;
  gm().firstUser();
  gm().turnUser();
  EXPECT_FALSE(gm().sprMySignFirst->active_self());
  EXPECT_TRUE(gm().sprYourSignFirst->active_self());
  EXPECT_TRUE(gm().sprMyturn->active_self());
  EXPECT_FALSE(gm().sprYourturn->active_self());
}

TEST_F(SceneController, TableMissionStripOfThreeCards) {
  gm().missioncard_Load(1, 1, 0);
  gm().missioncard_Load(2, 1, 4);
  gm().missioncard_Load(3, 1, 8);
  gm().missioncard_Sort();
  // Neighbouring cards are 35 apart. Each one also goes 0.1 lower in z and one higher in depth
  // than the card before it, which gives the overlapping cards a fixed drawing order.
  const float xs[] = {-65, -30, 5};
  for (int i = 0; i < 3; ++i) {
    auto* s = gm().missioncard[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(s->position().x, xs[i]);
    EXPECT_FLOAT_EQ(s->position().y, -72);
    EXPECT_FLOAT_EQ(s->position().z, -0.1f * static_cast<float>(i));
    EXPECT_EQ(s->depth(), i + 1);
  }
  // The frame follows the number of loaded cards: three cards show `frame3` and leave `frame4`
  // hidden.
  EXPECT_TRUE(gm().frame3->active_self());
  EXPECT_FALSE(gm().frame4->active_self());
  EXPECT_EQ(gm().missioncard[1]->sprite_name(), "img_card_2_1");
  EXPECT_EQ(gm().missioncard_serial[2], 8);
}

TEST_F(SceneController, CountdownStepsEveryPointSevenSecondsThenLaysOutTheSelection) {
  int laid_out = 0;
  gm().on_countdown_done = [&] { ++laid_out; };
  // The countdown goes on only while the opponent's info is active, so it has to be switched on
  // before the start.
  gm().objYourInfo->set_active(true);
  gm().start_countdown(3);
  EXPECT_EQ(gm()._lStartTime->text(), "3");
  advance(0.7);
  EXPECT_EQ(gm()._lStartTime->text(), "2");
  // Three waits of 0.7 seconds make 2.1; the two advances add up to 2.2, leaving room for waits
  // that end a frame late.
  advance(1.5);  // each wait ends on the first frame past it
  EXPECT_EQ(gm()._lStartTime->text(), "0");
  EXPECT_EQ(laid_out, 1);
  EXPECT_FALSE(gm()._objStart->active_self());
}

TEST_F(SceneController, CountdownEndsWithoutAnOpponent) {
  int laid_out = 0;
  gm().on_countdown_done = [&] { ++laid_out; };
  gm().objYourInfo->set_active(true);
  gm().start_countdown(3);
  // The opponent goes after the countdown has begun. It must then hide itself without calling
  // `on_countdown_done`, or a selection would be laid out with nobody to play against.
  gm().objYourInfo->set_active(false);
  advance(3);
  EXPECT_EQ(laid_out, 0);
  EXPECT_FALSE(gm()._objStart->active_self());
}

struct AutoCase {
  const char* name;
  std::vector<match::Serial> hand;
  std::vector<match::Serial> live;  // cards showing the capture mark
  match::Serial touched;
};

class AutoChoice : public SceneController, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoChoice, TouchesTheChosenCardOneSecondLater) {
  const AutoCase& c = GetParam();
  give(match::CARDPOS_P1_HAND, c.hand);
  // Sorted before the marks are set, so that the choice is made on a hand in its usual order.
  cm().myhand_Sort();
  for (BtnCard* card : cm().myhand) {
    const bool live = std::find(c.live.begin(), c.live.end(), card->cardSerial) != c.live.end();
    gm().setCardState(*card, live ? 1 : 0, 0, 0, 0, 0, 0);
  }
  std::vector<match::Serial> touched;
  t().requests.hand_card_touched = [&](BtnCard& card) { touched.push_back(card.cardSerial); };
  gm().turnSign = 0;
  // The argument is a delay in seconds, and the touch comes about one second after it has passed:
  // nothing at 1.9 seconds, exactly one touch by 2.1.
  gm().AutoMode(1.0f);
  advance(1.9);
  EXPECT_TRUE(touched.empty());
  advance(0.2);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], c.touched);
}

// With 12 and 15 both marked, the choice is 15, neither the first marked card nor the unmarked 30.
// With no marks at all, 2 is preferred to 0 and 17, and from 40 and 41 the first is kept.
INSTANTIATE_TEST_SUITE_P(Cases, AutoChoice,
                         ::testing::Values(AutoCase{"CapturingCardsOfOneMonth", {12, 15, 30}, {12, 15}, 15},
                                           AutoCase{"UnmarkedBrightThenJunk", {0, 2, 17}, {}, 2},
                                           AutoCase{"DoubleJunkRuleKeepsTheFirst", {40, 41}, {}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneController, RandomIntAvoidsTheEqualValue) {
  for (int i = 0; i < 50; ++i) {
    // The arguments are the value to avoid, the lower bound and the upper bound, which is itself
    // excluded: here only 0, 1 and 3 may come out. The draw is random, hence the fifty rounds.
    const int v = gm().GetRandomInt(2, 0, 4);
    EXPECT_NE(v, 2);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 4);
  }
  EXPECT_EQ(gm().GetRandomInt(3, 3, 4), 3);  // no other value: no endless draw
}

TEST_F(SceneController, EqualIndexOfTheOpponentsPick) {
  // Without any cards to pick from the answer is 0, while cards without a pick mark give -1. A
  // result of 0 therefore does not prove that the first card was picked.
  EXPECT_EQ(gm().GetEqualIndex(), 0);
  gm().suncard_Load(0);
  gm().suncard_Load(1);
  EXPECT_EQ(gm().GetEqualIndex(), -1);
  cm().suncard[1]->child("yourPickCard")->set_active(true);
  EXPECT_EQ(gm().GetEqualIndex(), 1);
}

}  // namespace
}  // namespace gostop::table::testing

namespace gostop::table::testing {
namespace {

TEST_F(SceneController, LocalTurnMarksTheHandAndATouchEndsIt) {
  give(match::CARDPOS_P1_HAND, {5, 9, 30});
  cm().myhand_Sort();
  match::HandMarks live;
  live.isfirstput = true;
  match::HandMarks shake_mission;
  shake_mission.isshake = true;
  shake_mission.ismission = true;
  std::vector<match::Serial> touched;
  t().requests.hand_card_touched = [&](BtnCard& c) { touched.push_back(c.cardSerial); };
  // Marks are matched to the hand by index, so the hand must be sorted first: 5 gets the live
  // mark, 9 gets none and 30 gets shake and mission.
  t().start_turn(true, {live, {}, shake_mission});
  EXPECT_TRUE(gm().sprMyturn->active_self());
  EXPECT_TRUE(cm().myhand[0]->mark_shown("livecard"));
  EXPECT_TRUE(cm().myhand[2]->mark_shown("bell"));
  EXPECT_FLOAT_EQ(cm().myhand[2]->part("bell").position().x, 13.0f);
  // Card 9 carries no mark and can still be touched; marks are hints and do not limit what may be
  // played.
  EXPECT_TRUE(cm().myhand[1]->touchable());
  advance(0.5);
  EXPECT_TRUE(t().ani.running(match::ANI_TIMER));
  // One click reports the card and closes the turn: the timer stops, the marks go out and the
  // other cards stop taking touches, so a second card cannot be sent.
  cm().myhand[1]->node().click();
  EXPECT_EQ(touched, std::vector<match::Serial>{9});
  EXPECT_FALSE(t().ani.running(match::ANI_TIMER));
  EXPECT_FALSE(cm().myhand[0]->mark_shown("livecard"));
  EXPECT_FALSE(cm().myhand[2]->touchable());
}

TEST_F(SceneController, RunMovesSchedulesTheRelayoutsTheyNeed) {
  give(match::CARDPOS_P1_HAND, {30, 5});
  // The hand is given unsorted and the test never sorts it, so the order 5, 9, 30 has to come from
  // `run_moves`. The third card then stands two steps of 126 from the first, which makes the 252.
  t().run_moves({match::make_move(9, match::CARDPOS_DECK, match::CARDPOS_P1_HAND, match::CARDMOVE_MOVE, 0, 200)});
  advance(0.6);
  ASSERT_EQ(cm().myhand.size(), 3u);
  EXPECT_EQ(cm().myhand[0]->cardSerial, 5);
  EXPECT_EQ(cm().myhand[1]->cardSerial, 9);
  EXPECT_FLOAT_EQ(cm().myhand[2]->node().position().x, -1091.5f + 252);
}

}  // namespace
}  // namespace gostop::table::testing

namespace gostop::table::testing {
namespace {

TEST_F(SceneController, ResetForASelectionHidesTheFirstSignsAndBeforeADealStacksTheDeck) {
  // Puts up a first sign, a Go count, a nagari multiplier and an open popup, so that the two kinds
  // of clearing can be told apart by what survives them.
  gm().firstSign = 0;
  gm().firstUser();
  GameMain::GetGoBbukShake(2, gm().sprYourGoNum, gm().sprYourGo);
  gm().nagari(2);
  t().popup.open_go_stop(1);
  t().GameClear(false);
  EXPECT_TRUE(gm().sprMySignFirst->active_self());  // kept through the game
  EXPECT_EQ(cm().center.size(), 51u);
  EXPECT_EQ(gm().sprYourGoNum->sprite_name(), "img_num_GoCount_0");
  EXPECT_FALSE(gm().sprYourGo->active_self());
  EXPECT_FALSE(t().popup.objDUWGO->active_self());
  EXPECT_TRUE(gm().NAGARI->active_self());  // the nagari multiplier carries into the next game
  EXPECT_EQ(gm().turnSign, -1);
  // Clearing for a selection empties the centre pile, but the 51 card objects stay in `_cards`, so
  // they are kept and not destroyed.
  t().GameClear(true);
  EXPECT_FALSE(gm().sprMySignFirst->active_self());
  EXPECT_TRUE(cm().center.empty());
  EXPECT_EQ(cm()._cards.size(), 51u);
}

}  // namespace
}  // namespace gostop::table::testing
