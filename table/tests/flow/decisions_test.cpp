// Decisions and results: capture choices, four cards of a month, Go/Stop, the ninth-month animal,
// nagari, wins and losses with their money, the revealed hand and money steals.
#include <gtest/gtest.h>

#include "app/text/money_text.h"
#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

class Decisions : public FlowFixture, public ::testing::Test {
 protected:
  void start_game() {
    seat_both();
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      game = std::make_unique<ScriptedGame>(*this, seed);
      if (game->deal(0)) return;
    }
    FAIL() << "no seed dealt";
  }
  // The client's own table; tests write into its piles to set up a score without playing the
  // cards.
  match::Table& model() { return gm().model().table(); }
  // Gives the local player brights 0, 8, 28 and the godori 4, 12, 29: 8 points.
  void give_local_eight_points() {
    // Three brights count 3 points and godori counts 5.
    model().pile(match::CARDPOS_P1_KWANG) = {0, 8, 28};
    model().pile(match::CARDPOS_P1_KWANG + 2) = {4, 12, 29};
  }
  std::unique_ptr<ScriptedGame> game;
};

TEST_F(Decisions, CaptureChoiceBetweenTwoSingleJunkNeedsNoDialog) {
  seat_both();
  // Both cards are single junk, so the choice makes no difference and the first is taken at once.
  gm().SetPChoice(kLocal, 2, 3);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"PutCard 1001 -1 -1 -1 2"});
  EXPECT_FALSE(table().popup.objDUWGET->active_self());
}

TEST_F(Decisions, CaptureChoiceDialogTellsTheServerAndTimesOutToTheLeftCard) {
  seat_both();
  // Cards 0 and 1 differ in kind, so the player has to be asked.
  gm().SetPChoice(kLocal, 0, 1);
  EXPECT_TRUE(table().popup.objDUWGET->active_self());
  EXPECT_EQ(requests.take(), std::vector<std::string>{"PutCardSelect"});
  advance(5.2);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"PutCard 1001 -1 -1 -1 0"});
}

TEST_F(Decisions, CaptureChoiceInAutoModeFollowsTheAutoRule) {
  seat_both();
  gm().OnAutoMode();
  // The time-out rule would take the left card, 1. The answer 2 shows that the auto mode decides
  // by a rule of its own.
  gm().SetPChoice(kLocal, 1, 2);
  requests.take();
  advance(0.6);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"PutCard 1001 -1 -1 -1 2"});
}

TEST_F(Decisions, OpponentChoosingShowsItsNotice) {
  seat_both();
  reply("211000", 0, "2002|");
  EXPECT_TRUE(table().popup.objPWCGET->active_self());
  // A choice by the local player does not close the notice that the first reply opened.
  reply("211000", 0, "1001|");
  EXPECT_TRUE(table().popup.objPWCGET->active_self());
}

TEST_F(Decisions, ShakeIsShownToBothAndTheShakersClientPlaysTheCardAfterTwoSeconds) {
  seat_both();
  // The fields are the player, the card to be played and the three shaken cards: 5 is played out
  // of 4, 5 and 6.
  reply("212000", 0, "1001|5|4|5|6|");
  EXPECT_TRUE(table().popup.objSHAKED->active_self());
  advance(1.9);
  EXPECT_TRUE(requests.take().empty());
  advance(0.2);
  EXPECT_FALSE(table().popup.objSHAKED->active_self());
  EXPECT_EQ(requests.take(), std::vector<std::string>{"PutCard 1001 5 -1 -1 -1"});
  EXPECT_EQ(gm().model().state().shakes(match::Side::local), 1);
  EXPECT_EQ(table().main.sprMyShakeNum->sprite_name(), "img_num_GoCount_1");

  reply("212000", 0, "2002|9|8|9|10|");
  advance(2.1);
  // The opponent's shake is counted and shown here too, but playing the card is left to the
  // opponent's client.
  EXPECT_TRUE(requests.take().empty());
  EXPECT_EQ(gm().model().state().shakes(match::Side::opponent), 1);
  reply("212000", 0, "2002|9|8|9|");  // a field short: ignored
  // The number of fields is right this time, but 77 is no card; the count below stays at 1, so the
  // message is dropped as a whole.
  reply("212000", 0, "2002|9|8|9|77|");
  advance(2.1);
  EXPECT_EQ(gm().model().state().shakes(match::Side::opponent), 1);
}

TEST_F(Decisions, FourCardsInTheHandAskAndStopByThemselves) {
  seat_both();
  reply("201300", 0, "1001|1|");
  EXPECT_TRUE(table().popup.objDUWKEEPGOING->active_self());
  // The question is left alone past its time, and the answer sent is 0, stop.
  advance(5.2);
  EXPECT_TRUE(requests.contains("4CardChoice 0"));
  reply("201300", 0, "2002|1|");
  EXPECT_TRUE(table().popup.obj_4Card->active_self());
  // The mission reply also closes the notice about the opponent's four cards.
  reply("201400", 0, "25|");
  EXPECT_FALSE(table().popup.obj_4Card->active_self());
}

TEST_F(Decisions, FourCardWinIsSevenPointsForTheHolder) {
  seat_both();
  reply("201500", 0, "1001|");
  EXPECT_EQ(table().result.lb_Score->text(), "총통 7점");
  EXPECT_EQ(table().result.lb_Result->text(), "7점 X 1배\n= 7점");
  EXPECT_TRUE(table().result.shown());
  // The money is the score times the stake: 7 points at 1000 each make 7000.
  EXPECT_TRUE(requests.contains("ResultMoney 1001 7000 7 0"));
}

TEST_F(Decisions, MissionShowsItsCardsAndMultiplier) {
  seat_both();
  reply("201400", 0, "25|");
  ASSERT_EQ(table().main.missioncard.size(), 2u);
  EXPECT_EQ(table().main.missioncard_serial, (std::vector<match::Serial>{24, 25}));
  EXPECT_EQ(table().main.muitiple->sprite_name(), "img_x2");
  EXPECT_FALSE(gm().obj_Mission_Zelt->active_self());
  // This mission has a name but no cards, so the two cards of the previous one must be gone.
  reply("201400", 0, "31|");
  EXPECT_TRUE(table().popup.objMISSION_name1->active_self());
  EXPECT_TRUE(table().main.missioncard.empty());
  reply("201400", 0, "33|");
  EXPECT_TRUE(gm().obj_Mission_Zelt->active_self());
  EXPECT_EQ(gm().lb_Misson->text(), "※ 미션 클리어 후 승리시 젤트 지급 (100P 상당)");
}

TEST_F(Decisions, GoStopOfferLeftAloneAnswersStop) {
  start_game();
  give_local_eight_points();
  gm().CheckGoStop(kLocal, 0);
  // The dialog is not expected at once; the short advance lets the check run before the popup is
  // read.
  advance(0.1);
  EXPECT_TRUE(table().popup.objDUWGO->active_self());
  EXPECT_EQ(table().popup.objDUWGO_go->text(), "1고!");
  const std::string offer = table().popup.lb_GoStop_Money->text();
  EXPECT_EQ(offer.rfind("스톱 시 + ", 0), 0u) << offer;
  // The amount is written without its own unit: "G" is the unit of the line.
  EXPECT_EQ(offer.find("냥"), std::string::npos) << offer;
  // Compares the end of the text, as the amount in the middle depends on the money rules.
  EXPECT_EQ(offer.substr(offer.size() - std::string(" G 획득").size()), " G 획득") << offer;
  requests.take();
  advance(10.2);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"GoStop 1001 0"});
}

TEST_F(Decisions, SwitchingAutoModeOnAnswersTheOpenGoStopDialog) {
  start_game();
  give_local_eight_points();
  gm().CheckGoStop(kLocal, 0);
  advance(0.1);
  requests.take();
  // Switched on while the dialog is already open. The answer must come within 0.6 seconds, not
  // after the ten or so that an untouched dialog takes.
  gm().OnAutoMode();
  advance(0.6);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"GoStop 1001 0"});
}

TEST_F(Decisions, GoRaisesTheTargetAndTheNextCheckEndsTheTurn) {
  start_game();
  give_local_eight_points();
  reply("214000", 0, "1001|1|");
  // Go at 8 points sets the target to 9.
  EXPECT_EQ(gm().turn().target(0), 9);
  EXPECT_EQ(table().ani.nMyGo, 1);
  requests.take();
  // The score is still 8, below the new target of 9, so the check makes no second offer and ends
  // the turn.
  advance(1.6);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"TurnEnd"});
}

TEST_F(Decisions, StopWinsWithTheFinalScore) {
  start_game();
  give_local_eight_points();
  requests.take();
  reply("214000", 0, "1001|0|");
  EXPECT_TRUE(table().result.shown());
  // 8 points, doubled by gwang-bak: the opponent holds no bright.
  EXPECT_EQ(table().result.nScore, 16);
  // 16 points at 1000 each make 16000.
  EXPECT_TRUE(requests.contains("ResultMoney 1001 16000 16 0"));
  EXPECT_NE(table().result.lb_Mul->text().find("광박 2배"), std::string::npos);
  EXPECT_TRUE(requests.contains("ResultCard 2002"));
}

TEST_F(Decisions, NinthMonthQuestionIsAskedOnceAndMovesTheCard) {
  start_game();
  model().pile(match::CARDPOS_P1_KWANG + 2) = {4, 12, 29, 32};  // godori and the ninth-month animal
  gm().CheckGoStop(kLocal, 0);
  advance(0.1);
  EXPECT_TRUE(table().popup.objDUW9P->active_self());
  requests.take();
  // Left alone, the question is answered with 1, which moves the card to the junk.
  advance(5.2);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"9CardMove 1001 1"});
  // The card changes piles on the server's reply, not when the request is sent.
  reply("213000", 0, "1001|1|");
  EXPECT_EQ(model().pile(match::CARDPOS_P1_P).back(), 32);
  advance(0.5);
  EXPECT_FALSE(table().popup.objDUW9P->active_self());
  // With the animal moved, godori's 5 points are too few for a Go/Stop offer, so the turn ends
  // without asking again.
  EXPECT_EQ(requests.take(), std::vector<std::string>{"TurnEnd"});
}

TEST_F(Decisions, OpponentsNinthMonthQuestionShowsItsNotice) {
  start_game();
  model().pile(match::CARDPOS_P2_KWANG + 2) = {4, 12, 29, 32};
  gm().CheckGoStop(kOpponent, 0);
  advance(0.1);
  EXPECT_TRUE(table().popup.objPWCPEE->active_self());
  // The answer 0 leaves the card where it is, and the notice closes all the same.
  reply("213000", 0, "2002|0|");
  EXPECT_FALSE(table().popup.objPWCPEE->active_self());
}

TEST_F(Decisions, NagariCarriesTwoFourEightAndAWinClearsIt) {
  start_game();
  // The multiplier doubles with each drawn game and stops at 8, which is why 8 is expected twice.
  for (int expected : {2, 4, 8, 8}) {
    model().hand(match::Side::local).clear();
    model().hand(match::Side::opponent).clear();
    gm().GameClear(false);  // a fresh game state, the multiplier kept
    // Emptied again after GameClear, because the check below finds a nagari only when no cards are
    // left to play and the score is too low.
    model().hand(match::Side::local).clear();
    model().hand(match::Side::opponent).clear();
    requests.take();
    gm().CheckGoStop(kLocal, 0);
    advance(0.1);
    EXPECT_EQ(gm().turn().nagari(), expected);
    EXPECT_TRUE(requests.contains("Nagari"));
    EXPECT_TRUE(table().main.NAGARI->active_self());
  }
  // The 8 is kept through this call, so the 0 below is the work of SetWin.
  gm().GameClear(false);
  gm().SetWin(7);
  EXPECT_EQ(gm().turn().nagari(), 0);
}

// `mine` and `yours` are the players' money before the game, the two changes what the result takes
// or gives. `label` is the expected text of the amount, with a minus for a loss.
struct MoneyCase {
  bool win;
  std::int32_t score;
  std::int64_t stake, mine, yours;
  std::int64_t my_change, your_change;
  std::string label;
};

class ResultMoney : public FlowFixture, public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ResultMoney, ShowsAndReportsTheLimitedAmount) {
  const MoneyCase& c = GetParam();
  seat_both(c.mine, c.yours);
  app.globals.nPanMoney = c.stake;
  if (c.win) {
    gm().SetWin(c.score);
  } else {
    gm().SetLose(c.score);
  }
  EXPECT_EQ(gm().nMyResultMoney, c.my_change);
  EXPECT_EQ(gm().nYourResultMoney, c.your_change);
  EXPECT_EQ(table().result.lb_Money->text(), c.label);
  EXPECT_EQ(table().main.spr_MyReslut->sprite_name(), c.my_change < 0 ? "마이너스" : "플러스");
  // Asked for after a win and a loss alike: 2002 is the opponent, not the loser.
  EXPECT_TRUE(requests.contains("ResultCard 2002"));
  // Only the winner's client reports the money, so a loss to a connected opponent sends nothing.
  EXPECT_EQ(requests.starting("ResultMoney").size(), c.win ? 1u : 0u);
}

// The loser pays score times stake, limited to the money it has, and the winner receives nine
// tenths of that. First case: 7 x 1000 = 7000, of which 6300 arrive. Second: the opponent has only
// 5000, so 4500 arrive. Third: 15 x 10000 = 150000 is cut to the local player's 100000, and the
// opponent gets 90000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultMoney,
    ::testing::Values(MoneyCase{true, 7, 1000, 1'000'000, 1'000'000, 6300, -7000, app::ConvertGameMoney(6300, 0)},
                      MoneyCase{true, 7, 1000, 1'000'000, 5000, 4500, -5000, app::ConvertGameMoney(4500, 0)},
                      MoneyCase{false, 15, 10000, 100'000, 9'000'000, -100'000, 90'000,
                                "-" + app::ConvertGameMoney(100'000, 0)}));

TEST_F(Decisions, LossToTheClientPlayedOpponentReportsItsWin) {
  seat_both();
  // Marks the opponent as disconnected. Its own client can no longer report a win, so this one
  // does so in its name.
  reply("155000", 0, "|");
  requests.take();
  gm().SetLose(7);
  EXPECT_TRUE(requests.contains("ResultMoney 2002 7000 7 0"));
}

TEST_F(Decisions, MoneyStealIsLimitedByThePayersMoney) {
  seat_both(1'000'000, 30'000);
  // 50000 is asked for, but the payer has 30000, so exactly that amount moves.
  reply("216000", 0, "1001|50000|");
  EXPECT_EQ(gm().nMyResultMoney, 30'000);
  EXPECT_EQ(gm().nYourResultMoney, -30'000);
  EXPECT_TRUE(requests.contains("UserMoney 1001"));
  EXPECT_TRUE(requests.contains("UserMoney 2002"));
  // A negative amount is ignored; the figures of the steal before it stay.
  reply("216000", 0, "1001|-5|");
  EXPECT_EQ(gm().nMyResultMoney, 30'000);
}

TEST_F(Decisions, SettledMoneyAsksForBothPlayers) {
  seat_both();
  reply("205000", 0);
  EXPECT_EQ(requests.take(), (std::vector<std::string>{"UserMoney 1001", "UserMoney 2002"}));
  // The failure code opens the dialog and must not ask for any money.
  reply("205000", 250);
  EXPECT_EQ(dialog_text(), MatchFlow::kDbFailure);
  EXPECT_TRUE(requests.take().empty());
}

TEST_F(Decisions, APendingSettlementIsShownAndTheFinalReplyAsksForTheMoney) {
  seat_both();
  reply("205000", MatchFlow::kResultPendingCode);
  EXPECT_EQ(dialog_text(), MatchFlow::kResultPending);
  EXPECT_TRUE(requests.take().empty()) << "no money figures before the settlement is in";
  // The same reply number comes a second time, now with code 0, and only then are both players'
  // figures requested.
  reply("205000", 0);
  EXPECT_EQ(requests.take(), (std::vector<std::string>{"UserMoney 1001", "UserMoney 2002"}));
}

TEST_F(Decisions, RevealedHandTurnsTheKnownCardsFaceUp) {
  start_game();
  auto& hand = table().cards.yourhand;
  // Fatal on purpose: the lines below index into the hand.
  ASSERT_EQ(hand.size(), 10u);
  // Each field belongs to the card at the same position. -1 and the unreadable "x" leave their
  // cards face down without shifting the others, so 7 still lands on the third card.
  reply("202000", 0, "5|-1|7|x|");
  EXPECT_EQ(hand[0]->cardSerial, 5);
  EXPECT_EQ(hand[1]->cardSerial, match::kFaceDown);
  EXPECT_EQ(hand[2]->cardSerial, 7);
  EXPECT_EQ(hand[3]->cardSerial, match::kFaceDown);
}

}  // namespace
}  // namespace gostop::table::flow::testing
