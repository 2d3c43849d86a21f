// Room entry, seating, money and grades, departures and the practice button.
#include <gtest/gtest.h>

#include "table/flow/grades.h"
#include "testing/flow/flow_fixture.h"

namespace gostop::table::flow::testing {
namespace {

class RoomEntry : public FlowFixture, public ::testing::Test {};

// Code 150000 puts the player alone in a room, so bCheckYouEntry stays false and the practice
// button shows. The short advance lets the scene change happen before the scene is checked.
TEST_F(RoomEntry, WaitingRoomFromTheLobbyLoadsTheGameSceneAndAsksWhoIsThere) {
  enter_scene("Lobby");
  reply("150000", 0, "42|");
  advance(0.05);
  EXPECT_EQ(app.globals.strRoomNo, "42");
  EXPECT_FALSE(app.globals.bCheckYouEntry);
  EXPECT_EQ(scene(), "Game");
  EXPECT_TRUE(requests.contains("RoomUserInfo"));
  EXPECT_TRUE(gm().btn_Practice->active_self());
  gm().btn_Practice->click();
  EXPECT_EQ(dialog_text(), GameManager::kPracticeSoon);
}

// One refused entry: the message code, its result value and the dialog expected. An empty dialog
// means that the client shows none.
struct FailureCase {
  std::string code;
  int result;
  std::string dialog;
};

class EntryFailures : public FlowFixture, public ::testing::TestWithParam<FailureCase> {};

TEST_P(EntryFailures, ShowTheirDialogAndStayInTheLobby) {
  enter_scene("Lobby");
  reply(GetParam().code, GetParam().result, "42|");
  advance(0.05);
  EXPECT_EQ(scene(), "Lobby");
  EXPECT_EQ(dialog_text(), GetParam().dialog);
}

// Result 250 gives the database dialog for both codes. Results 3 and 9 check that a failure
// without a dialog still keeps the player in the lobby.
INSTANTIATE_TEST_SUITE_P(
    Codes, EntryFailures,
    ::testing::Values(FailureCase{"150000", 1, MatchFlow::kNotEnoughMoney}, FailureCase{"150000", 2, MatchFlow::kServerBusy},
                      FailureCase{"150000", 250, MatchFlow::kDbFailure}, FailureCase{"151000", 250, MatchFlow::kDbFailure},
                      FailureCase{"151000", 3, ""}, FailureCase{"150000", 9, ""}));

// The second field is the room type and sets the stake: type 1 gives 20000 here, and type 2 gives
// 1000 in the test of the arriving opponent. With both seats taken, the client confirms with
// RoomEntrySuc when the game scene opens.
TEST_F(RoomEntry, SeatedEntrySetsTheStakeByRoomTypeAndConfirmsOnEntering) {
  enter_scene("Lobby");
  reply("151000", 0, "9|1|");
  advance(0.05);
  EXPECT_EQ(app.globals.nPanMoney, 20000);
  EXPECT_TRUE(app.globals.bCheckYouEntry);
  EXPECT_EQ(scene(), "Game");
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntrySuc"});
}

TEST_F(RoomEntry, UnknownRoomTypeKeepsTheStake) {
  enter_scene("Lobby");
  // A stake set beforehand shows whether type 15 leaves the value alone or overwrites it with some
  // default.
  app.globals.nPanMoney = 3000;
  reply("151000", 0, "9|15|");
  EXPECT_EQ(app.globals.nPanMoney, 3000);
}

TEST_F(RoomEntry, OpponentArrivingInTheGameSceneConfirmsWithoutReloading) {
  enter_scene("Game");
  // Loading the scene again would build another GameManager, so an equal address afterwards shows
  // that the scene stayed. The log is emptied below so that only the confirmation is left to
  // compare.
  GameManager* before = &gm();
  ASSERT_TRUE(gm().btn_Practice->active_self());
  requests.take();
  reply("151000", 0, "9|2|");
  advance(0.05);
  EXPECT_EQ(&gm(), before);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntrySuc"});
  EXPECT_FALSE(gm().btn_Practice->active_self());
  EXPECT_EQ(app.globals.nPanMoney, 1000);
}

TEST_F(RoomEntry, CancelInTheGameSceneLeavesToTheLobby) {
  enter_scene("Game");
  reply("152000", 0);
  advance(0.05);
  EXPECT_EQ(scene(), "Lobby");

}

// The cancel arrives while neither the lobby nor the game scene is up, so it is kept in bLobbyGo.
// The game scene acts on the flag when it opens and must clear it, or the next room entered would
// send the player straight back.
TEST_F(RoomEntry, CancelAnsweredBetweenScenesSendsTheGameSceneBack) {
  runtime.scenes().register_scene("Loading", [](platform::Scene&) {});
  enter_scene("Loading");
  reply("152000", 0);
  EXPECT_TRUE(flow->flags.bLobbyGo);
  enter_scene("Game");
  advance(0.05);
  EXPECT_EQ(scene(), "Lobby");
  EXPECT_FALSE(flow->flags.bLobbyGo);
}

// The two amounts fall in different grades: 999,999,999 is the last of grade 11, and 5000 lies in
// grade 1. The player's own id shows in full, while the opponent's is masked after its first
// character.
TEST_F(RoomEntry, PlayersPanelsShowIdsMoneyAndGrades) {
  seat_both(999'999'999, 5000);
  auto& m = table().main;
  EXPECT_EQ(m.sMyID->text(), "me");
  EXPECT_EQ(m.sYourID->text(), "a*****");
  EXPECT_TRUE(m.objYourInfo->active_self());
  EXPECT_EQ(gm().nYou_Unique, kOpponent);
  EXPECT_EQ(gm().nMyMoney, 999'999'999);
  EXPECT_EQ(m.spr_MyGrade->sprite_name(), "등급11");
  EXPECT_EQ(m.spr_YouGrade->sprite_name(), "등급1");
  EXPECT_EQ(m.nMySeat, 1);
  EXPECT_EQ(m.lb_MyResultMoney->text(), "0냥");
}

TEST_F(RoomEntry, TopGradeAsksForTheRank) {
  seat_both();
  // One more than the upper limit of grade 11, so this is the smallest amount that gives grade 12
  // and asks for the rank.
  reply("110500", 0, std::to_string(kOpponent) + "|1000000000|");
  EXPECT_EQ(table().main.spr_YouGrade->sprite_name(), "등급12");
  EXPECT_TRUE(requests.contains("Ranker " + std::to_string(kOpponent)));
}

TEST_F(RoomEntry, UserEntryAsksForThatPlayersMoney) {
  enter_scene("Game");
  requests.take();
  reply("153100", 0, "2002|0|abcd|");
  EXPECT_EQ(requests.take(), std::vector<std::string>{"UserMoney 2002"});
  // The same text with a failure result must show the dialog and must not ask for the money again.
  reply("153100", 250, "2002|0|abcd|");
  EXPECT_EQ(dialog_text(), MatchFlow::kDbFailure);
  EXPECT_TRUE(requests.take().empty());
}

TEST_F(RoomEntry, BrokenFieldsAreIgnored) {
  seat_both();
  // The texts cover an empty message, an empty field, a word in place of a number, a missing
  // second field and a number too large for 64 bits. Each goes to the money, departure and seat
  // handlers. In a departure, "2002|" must not be read as state 0, which would remove the
  // opponent.
  for (const char* text : {"", "|", "x|5|", "2002|", "2002|abc|", "99999999999999999999|1|"}) {
    reply("110500", 0, text);
    reply("154000", 0, text);
    reply("200100", 0, text);
  }
  EXPECT_EQ(gm().nYourMoney, 1'000'000);
  EXPECT_EQ(gm().nYou_Unique, kOpponent);
  EXPECT_EQ(table().main.nMySeat, 1);
}

// The second field of 154000 is the state: 1 reserves the exit, 2 takes the reservation back and 0
// means that the player has left. The first field tells whose state it is, so 0 for the opponent
// clears that seat and keeps the game scene.
TEST_F(RoomEntry, ExitReservationMarksAndTheOpponentLeaving) {
  seat_both();
  auto& m = table().main;
  reply("154000", 0, "1001|1|");
  EXPECT_EQ(m.btn_Exit->as<platform::Sprite>()->sprite_name(), "나가기예약버튼");
  EXPECT_TRUE(m.sprMyExitBook->active_self());
  reply("154000", 0, "1001|2|");
  EXPECT_EQ(m.btn_Exit->as<platform::Sprite>()->sprite_name(), "나가기버튼");
  EXPECT_FALSE(m.sprMyExitBook->active_self());

  reply("154000", 0, "2002|0|");
  EXPECT_EQ(gm().nYou_Unique, -1);
  EXPECT_FALSE(m.objYourInfo->active_self());
  EXPECT_EQ(m.sprYourAvatar->sprite_name(), "123");
  EXPECT_FALSE(app.globals.bCheckYouEntry);
  EXPECT_TRUE(gm().btn_Practice->active_self());
  EXPECT_EQ(table().cards.all_objects().size(), 51u);
}

// The same state 0 with the local player's own number ends the stay and loads the lobby.
TEST_F(RoomEntry, LocalPlayerLeavingLoadsTheLobby) {
  seat_both();
  reply("154000", 0, "1001|0|");
  advance(0.05);
  EXPECT_EQ(scene(), "Lobby");
}

// Most pairs sit on the last amount of a grade, such as 9,999 for grade 1 with 10,000 opening
// grade 2. The amounts -1, -2 and -3 are special values for grades 100, 200 and 300, while -4
// falls back to grade 1.
TEST(Grades, ThresholdsAndRanks) {
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {-4, 1},          {0, 1},           {9'999, 1},       {10'000, 2},        {499'999, 3},
      {999'999, 4},     {4'999'999, 5},   {9'999'999, 6},   {29'999'999, 7},    {49'999'999, 8},
      {99'999'999, 9},  {499'999'999, 10}, {999'999'999, 11}, {1'000'000'000, 12}, {-1, 100},
      {-2, 200},        {-3, 300}};
  for (const auto& [money, grade] : cases) EXPECT_EQ(grade_for_money(money), grade) << money;
  EXPECT_EQ(grade_size(200).width, 70);
  EXPECT_EQ(grade_size(12).height, 42);
  EXPECT_EQ(masked_login_id("abcd"), "a*****");
  // A Korean letter takes several bytes in UTF-8, so the mask must keep the whole first character
  // and not just its first byte.
  EXPECT_EQ(masked_login_id("가나다"), "가*****");
  EXPECT_EQ(masked_login_id(""), "");
}

}  // namespace
}  // namespace gostop::table::flow::testing
