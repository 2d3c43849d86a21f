// Turn time-outs and the forced auto mode (only the local player's own turns count), the auto
// button, the Go/Stop dialog left alone, and the opponent played by this client after it lost its
// connection.
#include <gtest/gtest.h>

#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

// Tests that need cards call start_game(); those about the button or the waiting panel only seat
// the two players. Player 1001 is the local one and 2002 the opponent.
class AutoPlay : public FlowFixture, public ::testing::Test {
 protected:
  // A dealt game of the first seed without four cards of a month, the local player first.
  void start_game() {
    seat_both();
    // deal(0) refuses a seed whose deal is unsuitable, so each try builds a new game; 39 seeds are
    // tried at the most.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      game = std::make_unique<ScriptedGame>(*this, seed);
      if (game->deal(0)) return;
    }
    // FAIL() returns from this helper only, so the calling test goes on after the failure is
    // recorded.
    FAIL() << "no seed dealt";
  }
  std::unique_ptr<ScriptedGame> game;
};

TEST_F(AutoPlay, TwoExpiriesOfTheLocalTurnForceAutoModeAndLeaveAfterTheGame) {
  start_game();
  reply("201600", 0, "1001|");
  advance(10.5);
  EXPECT_EQ(gm().nAbsence, 1);
  EXPECT_FALSE(table().main.bMyAutoMode);
  requests.take();

  // The second turn is set directly instead of by a server reply; its expiry counts the same and
  // raises nAbsence from 1 to 2.
  gm().SetTurn(kLocal);
  advance(10.5);
  EXPECT_EQ(gm().nAbsence, 2);
  EXPECT_TRUE(gm().bAbsence);
  EXPECT_TRUE(table().main.bMyAutoMode);
  EXPECT_TRUE(gm().obj_Block->active_self());
  EXPECT_EQ(gm().spr_Auto->sprite_name(), "img_button_수동");

  // The button cannot switch a forced auto mode off; it shows the notice for two seconds.
  gm().btn_Auto->click();
  EXPECT_TRUE(table().main.bMyAutoMode);
  EXPECT_TRUE(gm().obj_MSG->active_self());
  advance(2.1);
  EXPECT_FALSE(gm().obj_MSG->active_self());

  // Emptied here so that a RoomOut found below can only have been sent by the end of the game.
  requests.take();
  gm().SetWin(7);
  EXPECT_TRUE(requests.contains("RoomOut"));
}

TEST_F(AutoPlay, ExpiriesOfTheOpponentsTurnNeverCountAsAbsence) {
  start_game();
  // Three expiries, one more than the two that force the auto mode when the turns are the local
  // player's.
  for (int i = 0; i < 3; ++i) {
    reply("201600", 0, "2002|");
    advance(10.5);
  }
  EXPECT_EQ(gm().nAbsence, 0);
  EXPECT_FALSE(gm().bAbsence);
  EXPECT_FALSE(table().main.bMyAutoMode);
  // The opponent is still connected, so this client must not play a card for it when its time runs
  // out.
  EXPECT_TRUE(requests.starting("PutCard").empty());
  requests.take();
  gm().SetWin(7);
  EXPECT_FALSE(requests.contains("RoomOut"));
}

TEST_F(AutoPlay, AutoButtonTogglesWhileNotForced) {
  seat_both();
  gm().btn_Auto->click();
  EXPECT_TRUE(table().main.bMyAutoMode);
  EXPECT_TRUE(gm().obj_Block->active_self());
  gm().btn_Auto->click();
  EXPECT_FALSE(table().main.bMyAutoMode);
  EXPECT_FALSE(gm().obj_Block->active_self());
  EXPECT_EQ(gm().spr_Auto->sprite_name(), "img_button_autoOn");
}

TEST_F(AutoPlay, AutoModePlaysTheLocalTurnWithinTwoSeconds) {
  start_game();
  // Switched on before the turn arrives, so the turn starts in auto mode.
  gm().OnAutoMode();
  reply("201600", 0, "1001|");
  advance(2.3);
  const auto sent = requests.take();
  ASSERT_FALSE(sent.empty());
  // Only the start of the request is compared, because the card played depends on the deal.
  EXPECT_TRUE(sent[0].rfind("PutCard", 0) == 0) << sent[0];
}

TEST_F(AutoPlay, DisconnectedOpponentsHandIsPlayedByThisClientOnItsTurn) {
  start_game();
  // The opponent's hand as the server reveals it: the full table's hand.
  std::string fields;
  for (match::Serial s : game->full().table().hand(match::Side::opponent)) fields += std::to_string(s) + "|";
  reply("155000", 0, fields);
  EXPECT_EQ(table().main.sprYourAvatar->sprite_name(), GameManager::kClientPlayedAvatar);
  EXPECT_EQ(gm().lYourHandCard.size(), 10u);
  const match::Serial first = gm().lYourHandCard.front();
  // The hand is known before this turn begins, so the card is played after the normal delay:
  // nothing at 1.9 seconds, one request at 2.1.
  reply("201600", 0, "2002|");
  advance(1.9);
  EXPECT_TRUE(requests.starting("PutCard 2002").empty());
  advance(0.2);
  // The space after the serial keeps a card such as 1 from also matching 12.
  const auto plays = requests.starting("PutCard 2002 " + std::to_string(first) + " ");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(gm().lYourHandCard.size(), 9u);
}

TEST_F(AutoPlay, DisconnectDuringTheOpponentsTurnPlaysAtOnce) {
  start_game();
  // Here the turn comes before the disconnect, and the card must follow within 0.1 seconds instead
  // of about two.
  reply("201600", 0, "2002|");
  requests.take();
  std::string fields;
  for (match::Serial s : game->full().table().hand(match::Side::opponent)) fields += std::to_string(s) + "|";
  reply("155000", 0, fields);
  advance(0.1);
  EXPECT_EQ(requests.starting("PutCard 2002").size(), 1u);
}

TEST_F(AutoPlay, DisconnectWithOnlyTheSeparatorResetsTheTable) {
  start_game();
  reply("155000", 0, "|");
  advance(0.1);
  EXPECT_TRUE(gm().lYourHandCard.empty());
  EXPECT_TRUE(table().cards.myhand.empty());
  EXPECT_TRUE(table().cards.board.empty());
  // The hands and the board are empty, yet all_objects() still counts 51 cards.
  EXPECT_EQ(table().cards.all_objects().size(), 51u);
  EXPECT_EQ(table().main.sprYourAvatar->sprite_name(), GameManager::kClientPlayedAvatar);
}

TEST_F(AutoPlay, DisconnectWhileTheOpponentDecidesAnswersStopOrKeepsTheAnimal) {
  // Reads `game` at the time of the call, so the second half below gets the hand of its own deal.
  const auto hand_fields = [this] {
    std::string fields;
    for (match::Serial s : game->full().table().hand(match::Side::opponent)) fields += std::to_string(s) + "|";
    return fields;
  };
  start_game();
  table().main.turnSign = 1;
  table().main.turnUser();
  flow->flags.bCheckPutTurn = true;
  // The notice that is open selects the answer: this one leads to GoStop with 0 (stop), objPWCPEE
  // below to 9CardMove with 0 (the animal stays).
  table().popup.objPWCGOSTOP->set_active(true);
  reply("155000", 0, hand_fields());
  EXPECT_TRUE(requests.contains("GoStop 2002 0"));

  start_game();
  table().main.turnSign = 1;
  table().main.turnUser();
  flow->flags.bCheckPutTurn = true;
  table().popup.objPWCPEE->set_active(true);
  reply("155000", 0, hand_fields());
  EXPECT_TRUE(requests.contains("9CardMove 2002 0"));
}

TEST_F(AutoPlay, WaitingPanelCountsDownFifteenSeconds) {
  seat_both();
  gm().SetPasue();
  EXPECT_TRUE(table().ani.obj_Pause->active_self());
  EXPECT_NE(table().ani.lb_Pause->text().find("15 [-]초 뒤에"), std::string::npos);
  // Just over one second leaves 14; the next 14.1 bring the total to 15.12, past the end of the
  // countdown.
  advance(1.02);
  EXPECT_EQ(gm().nPause, 14);
  advance(14.1);
  EXPECT_FALSE(table().ani.obj_Pause->active_self());
}

}  // namespace
}  // namespace gostop::table::flow::testing
