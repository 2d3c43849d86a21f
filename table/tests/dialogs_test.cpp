// Decision dialogs with their gauges and time-out answers, the delayed-call slot, the result dialog
// and the score routines' presentation.
#include <gtest/gtest.h>

#include "app/sound/sound_idx.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// The two bases split the work: gtest supplies the test hooks, and TableFixture the table, the
// recorded requests in `sent` and the clock that `advance` moves.
class Dialogs : public ::testing::Test, public TableFixture {
 protected:
  // Each test starts from a cleared game, with a tenth of a second run so that the frames
  // following the clear are over before a dialog opens.
  void SetUp() override {
    t().GameClear(false);
    advance(0.1);
  }
  POPUP& pop() { return t().popup; }
  P_RESULT& res() { return t().result; }
  // Runs frames until `n` more gauge ticks have happened.
  void gauge_ticks(int n) {
    // Frames are run one at a time so that the helper stops on the very frame where Timer changes.
    // A hundred frames without a change end the wait, so a stuck gauge fails the test's checks
    // instead of hanging it. When bTimer is off no frame is run at all, which is why asking for
    // more ticks than the dialog has left is harmless.
    for (int i = 0; i < n; ++i) {
      const std::int32_t before = pop().Timer;
      for (int guard = 0; guard < 100 && pop().Timer == before && pop().bTimer; ++guard) runtime.advance_frames(1);
    }
  }
};

// One dialog left without an answer: `open` puts it up on the popup, and `answer` is the full text
// of the one request expected in `sent`.
struct TimeOutCase {
  const char* name;
  std::function<void(POPUP&)> open;
  std::string answer;
};

class DialogTimeOut : public Dialogs, public ::testing::WithParamInterface<TimeOutCase> {};

// A 5000 ms gauge takes 51 ticks, not 50, because the first tick still shows it full. After 50
// ticks nothing may have been sent; the 51st sends the answer and turns bTimer off.
TEST_P(DialogTimeOut, AnswersByItselfWhenTheGaugeRunsOut) {
  // The played card must be set before the dialog opens: the capture and shake answers repeat it,
  // as in "PutCard 1001 17 -1 -1 16". The other answers do not contain it.
  pop().nPutCard = 17;
  GetParam().open(pop());
  gauge_ticks(50);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(pop().bTimer);
  gauge_ticks(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], GetParam().answer);
  EXPECT_FALSE(pop().bTimer);
  EXPECT_FALSE(pop().objDUWGET->active_self());
  EXPECT_FALSE(pop().objDUWGO->active_self());
}

// The last number of each request carries the decision: card 16 for the left one, 1 for yes to the
// ninth month, 0 for stopping, and -1 where the shake is declined and no card is chosen.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTimeOut,
    ::testing::Values(TimeOutCase{"CaptureChoiceSendsTheLeftCard",
                                  [](POPUP& p) { p.open_capture_choice(16, 19, 5000); }, "PutCard 1001 17 -1 -1 16"},
                      TimeOutCase{"NinthMonthAnswersYes", [](POPUP& p) { p.open_ninth_month(5000); },
                                  "9CardMove 1001 1"},
                      TimeOutCase{"FourCardsStop", [](POPUP& p) { p.open_four_cards(0, 1, 2, 3, 5000); },
                                  "4CardChoice 0"},
                      TimeOutCase{"ShakeAnswersNo", [](POPUP& p) { p.open_shake(20, 21, 22, 5000); },
                                  "PutCard 1001 17 -1 -1 -1"},
                      TimeOutCase{"GoStopStops", [](POPUP& p) { p.open_go_stop(1, 5000); }, "GoStop 1001 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same time-out measured in seconds instead of ticks, so that a change in the length of a tick
// shows up here: silent at 4.9 s, answered by 5.15 s.
TEST_F(Dialogs, CaptureChoiceLeftAloneForFiveSecondsSendsTheLeftCard) {
  pop().nPutCard = 17;
  pop().open_capture_choice(16, 19, 5000);
  advance(4.9);
  EXPECT_TRUE(sent.empty());
  advance(0.25);
  EXPECT_EQ(sent, std::vector<std::string>{"PutCard 1001 17 -1 -1 16"});
}

TEST_F(Dialogs, GaugeShowsTheTimeLeft) {
  pop().open_capture_choice(16, 19, 5000);
  // Serials count four cards to a month from 0, so the picture is img_card_(serial / 4 +
  // 1)_(serial % 4 + 1): 16 gives 5_1 and 19 gives 5_4.
  EXPECT_EQ(pop().objDUWGET_Card1->sprite_name(), "img_card_5_1");
  EXPECT_EQ(pop().objDUWGET_Card2->sprite_name(), "img_card_5_4");
  gauge_ticks(1);
  EXPECT_FLOAT_EQ(pop().sprobjDUWGET->fill_amount(), 1.0f);
  // This makes 26 ticks in all. The first showed the full gauge, so 25 of its 50 parts are gone
  // and the fill is 0.5.
  gauge_ticks(25);
  EXPECT_FLOAT_EQ(pop().sprobjDUWGET->fill_amount(), 0.5f);
}

TEST_F(Dialogs, GoStopsTheLoopingSoundAndSendsGo) {
  // The looping sound has to be playing on channel 1 beforehand, otherwise the later check that it
  // stopped would prove nothing.
  app.sound.play(1, app::SOUNDIDX::NS_GOSTOP, 0.0f, true, -1);
  EXPECT_TRUE(audio.is_playing(1));
  pop().open_go_stop(2);
  EXPECT_EQ(pop().objDUWGO_go->text(), "2고!");
  // The button is looked up by its node name and clicked, so the test also covers the link between
  // the button and its handler.
  pop().objDUWGO->find_as<platform::Button>("btn_GO")->click();
  EXPECT_FALSE(audio.is_playing(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "GoStop 1001 1");
  EXPECT_FALSE(pop().objDUWGO->active_self());
  gauge_ticks(120);
  EXPECT_EQ(sent.size(), 1u);  // the answered dialog does not answer again
}

// One handler serves both directions: the first call swaps the question for the board view and
// halves the button's alpha, and the second must restore all three.
TEST_F(Dialogs, ViewBoardToggledTwiceComesBack) {
  pop().open_go_stop(1);
  pop().OnViewBoard();
  EXPECT_FALSE(pop().obj_GoStop_ViewPopup->active_self());
  EXPECT_TRUE(pop().obj_GoStop_ViewBoard->active_self());
  EXPECT_FLOAT_EQ(pop().aa_Btn_ViewBoard->alpha(), 0.5f);
  pop().OnViewBoard();
  EXPECT_TRUE(pop().obj_GoStop_ViewPopup->active_self());
  EXPECT_FALSE(pop().obj_GoStop_ViewBoard->active_self());
  EXPECT_FLOAT_EQ(pop().aa_Btn_ViewBoard->alpha(), 1.0f);
}

// The request names the played card first and then the three cards of the month, so 20 appears
// twice in "PutCardShake 20 20 21 22".
TEST_F(Dialogs, ShakeYesSendsTheShakeRequestWithItsCards) {
  pop().nPutCard = 20;
  pop().open_shake(20, 21, 22, 10000);
  EXPECT_EQ(plays_on(1).back(), std::string(app::sound_clip_path(static_cast<int>(app::SOUNDIDX::NS_POPUP))));
  EXPECT_EQ(pop().objDUWSHAKE_Card[2]->sprite_name(), "img_card_6_3");
  pop().ONSHAKEYES();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "PutCardShake 20 20 21 22");
}

// The call set second has the shorter delay and so must run first. With 0.5 s and 0.2 s, only 2
// has run at 0.3 s and both have run at 0.6 s; a later call must neither replace nor delay an
// earlier one.
TEST_F(Dialogs, EachDelayedCallRunsItsOwnCallable) {
  std::vector<int> calls;
  pop().SetCallback([&] { calls.push_back(1); }, 0.5f);
  pop().SetCallback([&] { calls.push_back(2); }, 0.2f);
  runtime.game_clock().set_paused(true);  // the calls follow real time
  advance(0.3);
  EXPECT_EQ(calls, std::vector<int>{2});
  advance(0.3);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

TEST_F(Dialogs, WinShowsDiaAndRankingAndClosesAfterItsTicks) {
  res().nScore = 7;
  res().ResultSet(5000, true);
  EXPECT_TRUE(res().shown());
  EXPECT_EQ(res().lb_Dia->text(), "1");
  EXPECT_EQ(res().lb_Ranking->text(), "1,000");
  EXPECT_EQ(res().spr_WinLose->sprite_name(), "img_text_win");
  EXPECT_TRUE(res().sprAni_Char->mirror_x());
  EXPECT_EQ(res().sprAni_Char->prefix(), "img_char_win_");
  EXPECT_TRUE(res().lb_Info->active_self());
  EXPECT_FLOAT_EQ(res().lb_Score->position().x, 157.0f);
  advance(4.9);
  EXPECT_TRUE(res().shown());
  advance(0.25);  // 51 ticks of 0.1 s: five seconds
  // Closing also moves the panel off the screen to x = -1500 and puts the timer and the score
  // back, so the next result does not start from this one's values.
  EXPECT_FALSE(res().shown());
  EXPECT_FLOAT_EQ(res().obj_ResultPop->position().x, -1500.0f);
  EXPECT_EQ(res().Timer, 500000);
  EXPECT_EQ(res().nScore, 0);
}

// The amount is the same 5000 as in the win, yet both rewards read 0. The score label also sits
// elsewhere, at x = 92 instead of 157.
TEST_F(Dialogs, LossIsGreyWithZeroes) {
  res().lb_Mul->set_text("\n흔들기 x2");
  res().ResultSet(5000, false);
  EXPECT_EQ(res().lb_Dia->text(), "0");
  EXPECT_EQ(res().lb_Ranking->text(), "0");
  EXPECT_FALSE(res().sprAni_Char->mirror_x());
  EXPECT_FALSE(res().spr_Flower[2]->active_self());
  EXPECT_FLOAT_EQ(res().spr_BG->colour().r, 123.0f / 255.0f);
  EXPECT_FLOAT_EQ(res().lb_Score->position().x, 92.0f);
}

// Every field is first given a value that differs from its cleared state, and the detail page is
// opened, so each check after OnOK sees a real change.
TEST_F(Dialogs, ClosingClearsTheLinesAndDimsTheMarks) {
  res().lb_Score->set_text("\n광 3점");
  res().spr_Go->set_sprite_name("표시_2고");
  for (auto* m : res().marks) m->set_alpha(1);
  res().OnDeatil();
  EXPECT_TRUE(res().obj_Detail->active_self());
  res().OnOK();
  EXPECT_EQ(res().lb_Score->text(), "");
  EXPECT_EQ(res().spr_Go->sprite_name(), "표시_0고");
  for (auto* m : res().marks) EXPECT_FLOAT_EQ(m->alpha(), 0.4f);
  EXPECT_FALSE(res().obj_Detail->active_self());
  EXPECT_TRUE(res().obj_Result->active_self());
}

// 99 and 100 lie on the two sides of one step, 8499999 and 8500000 on the two sides of another;
// the values between them sample the steps in the middle.
TEST_F(Dialogs, DiaByScore) {
  for (auto [score, dia] : {std::pair<int, const char*>{99, "1"}, {100, "2"}, {9999, "4"}, {99999, "7"},
                            {999999, "10"}, {8499999, "15"}, {8500000, "30"}}) {
    EXPECT_EQ(P_RESULT::dia_for_score(score), dia) << score;
  }
}

TEST_F(Dialogs, ScoreRoutineShowsThePilesScoreAndItsLines) {
  match::Table model = match::reset_table(match::Knowledge::seat_view);
  match::TurnState state;
  // Three bright cards, worth 3 points, which is the number expected in the score, its digit
  // picture and the result line.
  model.pile(match::CARDPOS_P1_KWANG) = {0, 8, 28};
  t().bind_model(model, state);
  // The score is held back by 0.2 s: it is still 0 after 0.1 s and must be 3 after 0.3 s.
  t().SetMyScore(0.2f, true);
  advance(0.1);
  EXPECT_EQ(t().nMyNowScore, 0);
  advance(0.2);
  EXPECT_EQ(t().nMyNowScore, 3);
  EXPECT_EQ(gm().sprMyScore_NUM1->sprite_name(), "img_num_score_3");
  EXPECT_TRUE(gm().sprMyScore->active_self());
  EXPECT_EQ(res().lb_Score->text(), "\n광 3점");
}

}  // namespace
}  // namespace gostop::table::testing

namespace gostop::table::testing {
namespace {

// Auto mode answers yes, the opposite of the time-out, which declines the shake. The answer comes
// between 0.4 and 0.6 s, long before the 10000 ms gauge could run out.
TEST_F(Dialogs, ShakeInAutoModeAnswersYesHalfASecondLater) {
  gm().bMyAutoMode = true;
  t().ani.nTimer = 10;
  pop().nPutCard = 20;
  pop().open_shake(20, 21, 22);
  EXPECT_EQ(pop().MaxTimer, 10000);
  advance(0.4);
  EXPECT_TRUE(sent.empty());
  advance(0.2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "PutCardShake 20 20 21 22");
  EXPECT_FALSE(pop().objDUWSHAKE->active_self());
}

}  // namespace
}  // namespace gostop::table::testing
