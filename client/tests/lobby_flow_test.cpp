// The lobby against a scripted main server: its start requests, money, level, record, ranker, room
// marks, the notice line, room entry, the marketing consent and failure answers.
#include <gtest/gtest.h>

#include "app/dialogs/reply_start_notice.h"
#include "client/tests/client_fixture.h"
#include "lobby/lobby_screen.h"
#include "match/rooms/room_table.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// Logs in through the real login screen before each test body. The tests call enter() first,
// because lobby() goes through g_Instance and the labels hold the scripted answers only once the
// start requests have been handled.
class LobbyFlow : public ::testing::Test {
 protected:
  // Logs in and waits until the lobby has handled the answers to its start requests.
  void enter(std::int64_t money = 1'234'567, bool marketing_answered = true) {
    // The happy script comes first and the replies below follow it, all before f.start(), so each
    // answer is in place when the client asks. The user id in the scripted login is 77.
    script_happy_server(f.peer);
    f.peer.reply("952000", 0, "5|0|0|0|1500|");
    // The first field becomes the money and the second, 20, the text of Lb_Dia.
    f.peer.reply("110000", 0, std::to_string(money) + "|20|");
    f.peer.reply("111000", 0, "12|3|");
    f.peer.reply("132000", 0, "점검 안내|");
    f.peer.reply("156000", 0, "1|0|1|");
    // Used only by a player with at least 1,000,000,000: the id, then the rank.
    f.peer.reply("112000", 0, "77|1|");
    Client& c = f.start();
    // Without this mark the login press would open the terms and send nothing.
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    // 0 makes the lobby open the marketing consent by itself; tests about anything else keep it at
    // 1 so that no dialog lies over the lobby.
    c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, marketing_answered ? 1 : 0);
    c.app().config.setString(CONFIGIDX::LOGIN_ID, "alice");
    // The main server's port comes with the gateway's answer; once it is known, the press below
    // can go straight to the login request.
    ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
    f.login().login.input_Id.set_text("alice");
    f.login().login.input_Pwd.set_text("pw1234");
    f.login().login.btn_Login.click();
    ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
    // These two are the last of the start requests, so their "Rec" lines show that the lobby's
    // opening exchange is over.
    ASSERT_TRUE(f.pump([&] { return c.app().log.contains("Rec = 132000") && c.app().log.contains("Rec = 156000"); }));
    f.settle();
  }
  // Reads g_Instance anew on each call, so it must be called only while the lobby scene exists.
  lobby::LobbyManager& lobby() { return f.client->lobby().g_Instance->manager; }
  ClientFixture f;
};

// Checks the opening exchange from both ends: what the server saw, in order, and where each field
// of its answers ended up on the screen and in the globals.
TEST_F(LobbyFlow, StartRequestsAndTheLabelsTheirAnswersFill) {
  enter();
  const std::vector<std::string> codes = f.peer.codes();
  // Gateway, login and adult check come first, then the lobby's own five requests. The order is
  // part of the check.
  const std::vector<std::string> expected = {"001000", "100000", "100100", "952000", "110000", "111000", "132000", "156000"};
  // Must stop the test when it fails: the next line builds a range up to begin() + 8.
  ASSERT_GE(codes.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 8), expected);
  for (const SeenRequest& r : f.peer.requests()) {
    if (r.code == "952000" || r.code == "110000" || r.code == "156000") {
      // 77 is the id from the login answer; the lobby's requests carry it as their first field.
      EXPECT_EQ(r.text, "77|") << r.code;
      EXPECT_EQ(r.flag, '1') << r.code;
    }
  }
  // Money is split at 10,000: 1,234,567 is 123 times 10,000 and 4,567 over.
  EXPECT_EQ(lobby().Lb_Money.text(), "123만 4567냥");
  EXPECT_EQ(lobby().Lb_Dia.text(), "20");
  EXPECT_EQ(lobby().Lb_UserLv.text(), "하수");
  EXPECT_EQ(lobby().spr_UserLV.sprite_name(), "등급3");
  EXPECT_EQ(lobby().Lb_UserID.text(), "alice");
  EXPECT_EQ(lobby().Lb_WinRate.text(), "12승 / 3패");
  EXPECT_EQ(lobby().Lb_Pearl.text(), "0");
  EXPECT_EQ(f.client->app().globals.nGameMoney, 1'234'567);
  // From "5|0|0|0|1500|": the first field is the point count, the fifth lTestZeltMoney.
  EXPECT_EQ(f.client->app().globals.nPoint, 5);
  EXPECT_EQ(f.client->lobby().lTestZeltMoney, 1500);
  EXPECT_EQ(f.peer.count("112000"), 0u);  // below 1,000,000,000: no ranker question
  EXPECT_FALSE(f.screen().loading.IsLoadingActive());
  // Room marks: the fields cover rows 1 to 3 only.
  EXPECT_TRUE(lobby().RoomList[0]->spr_Wait.active_self());
  // The answer "1|0|1|" marks the first and third rows; the fourth has no field and stays
  // unmarked.
  EXPECT_FALSE(lobby().RoomList[1]->spr_Wait.active_self());
  EXPECT_TRUE(lobby().RoomList[2]->spr_Wait.active_self());
  EXPECT_FALSE(lobby().RoomList[3]->spr_Wait.active_self());
  // Every row's lock follows the shared room table.
  for (const auto& row : lobby().RoomList) {
    // The expectation comes from the function that holds the rule, so a change to the room table
    // needs no change here.
    const bool allowed = match::can_enter_room(row->nRoomType, 1'234'567);
    EXPECT_EQ(row->enterable(), allowed) << row->nRoomType;
    EXPECT_EQ(row->btn_Entrance.enabled(), allowed) << row->nRoomType;
    // In spite of its name, this sprite shows while the room is locked.
    EXPECT_EQ(row->spr_UnLock.active_self(), !allowed) << row->nRoomType;
  }
}

TEST_F(LobbyFlow, NoticeLineScrollsLeftAndStartsAgain) {
  enter();
  platform::Label& line = lobby().Lb_Notice;
  EXPECT_EQ(line.text(), "[공지사항] 점검 안내");
  const float x0 = line.position().x;
  f.client->advance(1.0);
  // The line moves left about 108 units a second; the tolerance of 4 leaves room for frame steps.
  EXPECT_NEAR(x0 - line.position().x, 108.0f, 4.0f);
  f.client->advance(30.0);
  // After 31 s the line would be some 3,350 units further left had it not started again. The two
  // bounds hold at any point of a lap, so the test need not know where in a lap it is.
  EXPECT_GT(line.position().x, lobby().notice_line.left_limit());
  EXPECT_LE(line.position().x, lobby::NoticeLine::kStartX);
}

TEST_F(LobbyFlow, RichPlayersAskForTheirRankAndShowItsTitle) {
  // Exactly the least amount that makes the lobby ask for a rank.
  enter(1'000'000'000);
  // enter() does not wait for this request, which follows from the money answer.
  ASSERT_TRUE(f.pump_until_sent("112000"));
  EXPECT_EQ(f.peer.requests().back().text, "77|77|");
  // Rank 1 in the scripted "77|1|" replaces the level's title with its own.
  ASSERT_TRUE(f.pump([&] { return lobby().Lb_UserLv.text() == "패왕"; }));
  EXPECT_EQ(lobby().spr_UserLV.sprite_name(), "등급8");  // the badge stays the level's
  // A rank outside the three changes nothing.
  f.peer.push(reply_frame("112000", 0, "77|4|"));
  // Nothing visible marks the arrival of this answer, so the test settles instead of waiting for a
  // condition.
  f.settle();
  EXPECT_EQ(lobby().Lb_UserLv.text(), "패왕");
}

TEST_F(LobbyFlow, EnteringARoomSetsTheStakeAndAsksForASeat) {
  // An amount that opens some rooms and leaves others locked; the two assertions after the loop
  // stop the test if the room table no longer gives both.
  enter(5'000'000);
  lobby::RoomInfo* open_room = nullptr;
  lobby::RoomInfo* locked_room = nullptr;
  for (const auto& row : lobby().RoomList) {
    if (row->enterable() && open_room == nullptr) open_room = row.get();
    if (!row->enterable() && locked_room == nullptr) locked_room = row.get();
  }
  ASSERT_NE(open_room, nullptr);
  ASSERT_NE(locked_room, nullptr);
  // A disabled button refuses the click and returns false, and no seat request follows.
  EXPECT_FALSE(locked_room->btn_Room.click());
  f.settle();
  EXPECT_EQ(f.peer.count("150000"), 0u);
  open_room->btn_Room.click();
  // Read before anything is pumped: the click itself sets the stake, ahead of the request.
  EXPECT_EQ(f.client->app().globals.nPanMoney, *match::stake_for_room(open_room->nRoomType));
  ASSERT_TRUE(f.pump_until_sent("150000"));
  EXPECT_EQ(f.peer.requests().back().text, "77|" + std::to_string(open_room->nRoomType) + "|");
  EXPECT_TRUE(f.screen().loading.IsLoadingActive());
}

TEST_F(LobbyFlow, MoneyAnswersRecomputeTheRoomsAndFailuresShowTheirMessages) {
  enter();
  // Pushed without a request: the lobby takes a money answer whenever it comes and works out level
  // and rooms again. 50 is below 10,000, so the label has no 만 part.
  f.peer.push(reply_frame("110000", 0, "50|0|"));
  ASSERT_TRUE(f.pump([&] { return lobby().Lb_Money.text() == "50냥"; }));
  EXPECT_EQ(lobby().Lb_UserLv.text(), "입문");
  for (const auto& row : lobby().RoomList) EXPECT_FALSE(row->enterable()) << row->nRoomType;
  // An empty message means that the answer must show nothing.
  struct Case {
    std::string code;
    std::uint8_t result;
    std::string message;
  };
  // Result 1 is a missing target and 250 a database failure. Result 3 is unknown to the lobby and
  // the last case succeeds without its fields; both stay silent.
  for (const Case& c : {Case{"110000", 1, "대상을 찾을 수 없습니다."}, Case{"111000", 1, "대상을 찾을 수 없습니다."},
                        Case{"112000", 1, "대상을 찾을 수 없습니다."},
                        Case{"110000", 250, app::kDbFailure},
                        Case{"156000", 250, app::kDbFailure},
                        Case{"132000", 250, app::kDbFailure}, Case{"110000", 3, ""},
                        Case{"110000", 0, ""}}) {
    SCOPED_TRACE(c.code + "/" + std::to_string(c.result));
    // Closes the dialog of the case before, so that is_open() and f.message() speak of this one.
    f.screen().msg.EnablePOP(false);
    // Waits for this answer's own "Rec" line: the one before it may have had the same code.
    const std::size_t earlier_lines = f.client->app().log.lines().size();
    f.peer.push(reply_frame(c.code, c.result));
    ASSERT_TRUE(f.pump([&] {
      const std::vector<std::string> lines = f.client->app().log.lines();
      for (std::size_t i = earlier_lines; i < lines.size(); ++i) {
        if (lines[i] == "Rec = " + c.code) return true;
      }
      // An open dialog also proves that the answer was handled, since the last one was closed
      // above.
      return f.screen().msg.is_open();
    }));
    // Gives a message time to appear, which the silent cases need to prove that none does.
    f.settle(2);
    EXPECT_EQ(f.message(), c.message);
  }
  // The last, a money answer without fields, changed nothing.
  EXPECT_EQ(lobby().Lb_Money.text(), "50냥");
}

TEST_F(LobbyFlow, MarketingConsentIsOfferedTheFirstTime) {
  enter(1'234'567, false);
  lobby::P_MARKETING& marketing = f.client->lobby().g_Instance->marketing;
  ASSERT_TRUE(marketing.is_open());
  marketing.btn_Marketing.click();
  EXPECT_EQ(marketing.btn_Marketing.sprite_name(), "checkon");
  marketing.btn_Marketing.click();
  EXPECT_EQ(marketing.btn_Marketing.sprite_name(), "checkoff");
  // Accepts everything whatever the boxes say: the marketing box was just switched off again, yet
  // both settings are stored as 1.
  marketing.btn_AllStart.click();
  EXPECT_FALSE(marketing.is_open());
  app::Config& config = f.client->app().config;
  EXPECT_EQ(config.getInt(CONFIGIDX::ALLALARM), 1);
  EXPECT_EQ(config.getInt(CONFIGIDX::NIGHT), 1);
  // The stored mark keeps the dialog from opening at the next visit.
  EXPECT_EQ(config.getInt(CONFIGIDX::FIRST_MARKETING), 1);
}

TEST_F(LobbyFlow, ChosenConsentsAreStoredAsSet) {
  enter(1'234'567, false);
  lobby::P_MARKETING& marketing = f.client->lobby().g_Instance->marketing;
  // Both start as the opposite of what is expected, so the checks fail if the hook is not called.
  bool got_all = true, got_night = false;
  f.client->lobby().hooks.on_alarm_consent = [&](bool all, bool night) {
    got_all = all;
    got_night = night;
  };
  // Only the night box is ticked; btn_Start stores the boxes as they stand, unlike btn_AllStart.
  marketing.btn_Night.click();
  marketing.btn_Start.click();
  EXPECT_EQ(f.client->app().config.getInt(CONFIGIDX::ALLALARM), 0);
  EXPECT_EQ(f.client->app().config.getInt(CONFIGIDX::NIGHT), 1);
  EXPECT_FALSE(got_all);
  EXPECT_TRUE(got_night);
}

TEST_F(LobbyFlow, BankAndDialogButtonsWithoutTheirFeature) {
  enter();
  lobby().btn_Bank.click();
  EXPECT_EQ(f.message(), lobby::LobbyManager::kBankSoon);
  EXPECT_EQ(lobby().btn_Bank.colour().r, 0.5f);
  EXPECT_FALSE(lobby().Lb_BankDate.active_self());
  f.screen().msg.btn_OK.click();
  // A dialog another feature provides: the top bar goes above or below it.
  platform::Node& panel = f.client->lobby().g_Instance->root.add<platform::Panel>("p_Test");
  // The top bar takes its depth from the dialog: 221 puts it one above the shop, 219 one below the
  // options.
  panel.set_depth(220);
  // Hooks are found by the name of the lobby method that opens the dialog.
  f.client->lobby().hooks.dialogs["OnShop"] = [&] { return &panel; };
  f.client->lobby().hooks.dialogs["OnOption"] = [&] { return &panel; };
  lobby().OnShop();
  EXPECT_EQ(lobby().p_Top_UI.depth(), 221);
  lobby().OnOption();
  EXPECT_EQ(lobby().p_Top_UI.depth(), 219);
  lobby().OnQuest();  // none in this build: a debug line and the coming-soon message
  EXPECT_TRUE(f.client->app().log.contains("Lobby: OnQuest has no dialog in this build"));
  EXPECT_EQ(f.message(), lobby::LobbyManager::kPageSoon);
  f.screen().msg.btn_OK.click();
}

}  // namespace
}  // namespace gostop::client::testing
