// The first-player pick: countdown, the twelve selection cards, picks, the result and auto mode.
#include <gtest/gtest.h>

#include "testing/flow/flow_fixture.h"

namespace gostop::table::flow::testing {
namespace {

// Tests share a seated client that has been brought to the pick of the first player. Their replies
// carry the codes 200500 (start), 200600 (one pick) and 200700 (result).
class FirstPick : public FlowFixture, public ::testing::Test {
 protected:
  // Runs past the countdown, so cards() holds its twelve buttons and tests may index it. The 2.2
  // seconds sit just above the 0.72 + 1.45 = 2.17 after which the countdown test finds the cards
  // laid out.
  void open_selection() {
    seat_both();
    reply("200500", 0);
    advance(2.2);
  }
  std::vector<platform::Button*>& cards() { return table().cards.suncard; }
};

TEST_F(FirstPick, CountdownShowsThreeToZeroThenLaysOutTwelveCards) {
  seat_both();
  reply("200500", 0);
  auto& m = table().main;
  EXPECT_TRUE(m._objStart->active_self());
  EXPECT_EQ(m._lStartTime->text(), "3");
  advance(0.72);
  EXPECT_EQ(m._lStartTime->text(), "2");
  advance(1.45);
  EXPECT_FALSE(m._objStart->active_self());
  ASSERT_EQ(cards().size(), 12u);
  EXPECT_TRUE(m.SunText->active_self());
  EXPECT_TRUE(table().ani.TIMER->active_self());
}

TEST_F(FirstPick, TouchSendsThePickWhileTheTimerShowsAndNotAfterTheResult) {
  open_selection();
  cards()[4]->click();
  EXPECT_EQ(requests.take(), std::vector<std::string>{"SelectSunCard 4"});
  // The fields are player, slot and month. The month counts from zero, so 11 shows as card 12 here
  // and the opponent's 3 below shows as month 4.
  reply("200600", 0, "1001|4|11|");
  EXPECT_EQ(cards()[4]->sprite_name(), "img_card_12_1");
  EXPECT_EQ(cards()[4]->child("myNum")->as<platform::Sprite>()->sprite_name(), "img_text_monthB_12");
  reply("200600", 0, "2002|7|3|");
  EXPECT_TRUE(cards()[7]->child("yourPickCard")->active_self());
  EXPECT_EQ(cards()[7]->child("yourNum")->as<platform::Sprite>()->sprite_name(), "img_text_monthR_4");
  reply("200700", 0, "1001|");
  EXPECT_TRUE(table().main.sprMySignFirst->active_self());
  EXPECT_FALSE(table().main.sprYourSignFirst->active_self());
  EXPECT_TRUE(table().main.MySun->active_self());
  EXPECT_FALSE(table().main.SunText->active_self()) << "the pick banner stays over the game";
  // Slot 2 is still unpicked, so it is the result that stops this click from sending a request.
  cards()[2]->click();
  EXPECT_TRUE(requests.take().empty());
  // The reset before the deal takes the seal away and keeps the leader's sign.
  table().GameClear(false);
  EXPECT_FALSE(table().main.MySun->active_self());
  EXPECT_FALSE(table().main.SunText->active_self());
  EXPECT_TRUE(table().main.sprMySignFirst->active_self());
}

// Slots and months both run from 0 to 11. The first reply goes one past the slots, the second one
// past the months, and either must leave all twelve cards face down.
TEST_F(FirstPick, PickOfAnUnknownSlotChangesNothing) {
  open_selection();
  reply("200600", 0, "2002|12|3|");
  reply("200600", 0, "2002|3|12|");
  for (auto* c : cards()) EXPECT_EQ(c->sprite_name(), "img_card_0_1");
}

TEST_F(FirstPick, RefusedPicksShowTheirDialogs) {
  open_selection();
  reply("200600", 2);
  EXPECT_EQ(dialog_text(), MatchFlow::kSunPicked);
  screen()->msg.OnOK();
  reply("200600", 1);
  EXPECT_EQ(dialog_text(), MatchFlow::kSunTaken);
  EXPECT_EQ(screen()->msg.action(), "OnAutoSun");
  screen()->msg.OnOK();
  EXPECT_EQ(dialog_text(), "");
  advance(1.0);
  EXPECT_TRUE(requests.take().empty());  // manual mode: the player picks again
}

TEST_F(FirstPick, AutoModePicksAgainButNeverTheOpponentsCard) {
  open_selection();
  gm().OnAutoMode();
  // Ten rounds of 0.6 seconds take 6 seconds. Each round refuses the client's pick and must bring
  // exactly one new request, and take() empties the log for the next round.
  for (int round = 0; round < 10; ++round) {  // within the 10 seconds of the selection
    reply("200600", 0, "2002|5|3|");
    reply("200600", 1);
    screen()->msg.OnOK();
    advance(0.6);
    const auto sent = requests.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0], "SelectSunCard 5");
  }
}

TEST_F(FirstPick, AutoModePicksByItselfAfterTheCountdown) {
  seat_both();
  gm().OnAutoMode();
  reply("200500", 0);
  // The first 2.2 seconds cover the countdown, and the other 1.1 give auto mode time to pick
  // without a click.
  advance(2.2 + 1.1);
  EXPECT_EQ(requests.starting("SelectSunCard").size(), 1u);
}

TEST_F(FirstPick, CountdownStopsWhenTheOpponentHasLeft) {
  seat_both();
  reply("200500", 0);
  // Hiding the opponent's panel is enough to make the countdown see an empty seat. The 2.5 seconds
  // that follow would otherwise have laid out the cards.
  table().main.objYourInfo->set_active(false);
  advance(2.5);
  EXPECT_TRUE(cards().empty());
  EXPECT_FALSE(table().main._objStart->active_self());
}

TEST_F(FirstPick, ExpiredSelectionSendsNothingAndCountsNoAbsence) {
  open_selection();
  // Eleven seconds outlast the 10 seconds of the selection. Without auto mode, running out of time
  // must neither pick a card nor add to nAbsence.
  advance(11);
  EXPECT_TRUE(requests.take().empty());
  EXPECT_EQ(gm().nAbsence, 0);
}

}  // namespace
}  // namespace gostop::table::flow::testing
