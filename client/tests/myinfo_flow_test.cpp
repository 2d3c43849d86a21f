// The my-info dialog against a scripted main server: the statistics and membership from the server's
// answers, the play limits chosen in the dialog going to the server and shown as it answers, the ban's
// confirmation, and the limit messages of a refused room entry and a refused login.
#include <gtest/gtest.h>

#include "client/tests/client_fixture.h"
#include "lobby/lobby_screen.h"
#include "lobby/myinfo/myinfo_texts.h"
#include "net/codec/requests/request_fields.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;
namespace texts = lobby::myinfo::texts;

// Tests call enter() first and open() second. They are separate so that a test can change a
// scripted answer in between, or stay in the lobby without the dialog, as the room entry test
// does.
class MyInfoFlow : public ::testing::Test {
 protected:
  // Scripts the server, logs in as alice through the login screen and returns with the lobby
  // settled. The numbers in these answers are the source of the labels checked later: 1234567
  // becomes "1,234,567", and 12 and 3 become the wins and losses.
  void enter() {
    script_happy_server(f.peer);
    f.peer.reply("952000", 0, "5|0|0|0|1500|");
    f.peer.reply("110000", 0, "1234567|20|");
    f.peer.reply("111000", 0, "12|3|");
    f.peer.reply("132000", 0, "|");
    f.peer.reply("156000", 0, "0|");
    f.peer.reply("170000", 0, "2|27|90000|60000|31|44|1230000|560000|0||");
    f.peer.reply("171000", 0, "0|0|0|0|||");
    // The limit changes answer as a server that takes every choice at once.
    for (const char* code : {"171100", "171200"}) {
      // The handler runs long after this loop has ended, so it captures its own copy of the code.
      const std::string c = code;
      f.peer.on(c, [c](const SeenRequest& r) {
        // Takes the single character after the first bar: "77|3|" gives "3". A choice of two
        // digits would be cut to its first.
        const std::string choice = r.text.substr(r.text.find('|') + 1, 1);
        const bool loss = c == "171100";
        // The fields are loss and time in force today, then loss and time as last chosen, then the
        // dates. Loss choice 3 gives "3|0|3|0|||" and time choice 3 gives "0|3|0|3|||". Equal
        // pairs without a date mean that nothing is waiting for another day.
        const std::string fields = loss ? choice + "|0|" + choice + "|0|||" : "0|" + choice + "|0|" + choice + "|||";
        return std::vector<std::string>{reply_frame(c, 0, fields)};
      });
    }
    Client& c = f.start();
    // Without this flag the terms would come up in the login screen first, so it is set before the
    // login is clicked.
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
    c.app().config.setString(CONFIGIDX::LOGIN_ID, "alice");
    ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
    f.login().login.input_Id.set_text("alice");
    f.login().login.input_Pwd.set_text("pw1234");
    f.login().login.btn_Login.click();
    ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
    // Reaching the lobby scene is not enough: the record and the other late answer must have been
    // received before a test reads labels filled from them.
    ASSERT_TRUE(f.pump([&] { return c.app().log.contains("Rec = 111000") && c.app().log.contains("Rec = 156000"); }));
    f.settle();
  }
  // Goes through the real lobby button, then waits for the answer to 171000, so that the limits
  // have arrived before a test presses one of their buttons.
  void open() {
    auto* button = f.client->lobby().g_Instance->root.find_as<platform::Button>("btn_MyInfo");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->click());
    ASSERT_TRUE(f.pump([&] { return f.client->app().log.contains("Rec = 171000"); }));
    f.settle();
  }
  lobby::myinfo::P_MYINFO& my() { return f.client->lobby().g_Instance->myinfo; }
  // Returns the whole history for one code, so a test can compare exact lists and notice an extra
  // request as well as a wrong one.
  std::vector<std::string> sent(const std::string& code) {
    std::vector<std::string> out;
    for (const SeenRequest& r : f.peer.requests()) {
      if (r.code == code) out.push_back(r.text);
    }
    return out;
  }
  // Gives the position of the marked button counted from 1, 0 when none is marked and -1 when
  // several are. A mark at index 2 alone gives 3; a second mark turns the result into -1, and it
  // stays there.
  int checked(const std::vector<platform::Sprite*>& list) {
    int on = 0;
    for (std::size_t p = 0; p < list.size(); ++p) {
      if (list[p]->sprite_name() == "Limit_check02") on = on == 0 ? static_cast<int>(p) + 1 : -1;
    }
    return on;
  }
  ClientFixture f;
};

TEST_F(MyInfoFlow, OpeningShowsTheProfileAndTheServersStatistics) {
  enter();
  open();
  EXPECT_TRUE(my().is_open());
  EXPECT_EQ(sent("170000"), std::vector<std::string>{"77|"});
  EXPECT_TRUE(my().obj_GameInfo.active_self());
  EXPECT_FALSE(my().obj_GameLimit.active_self());
  EXPECT_EQ(my().lb_UserId_1.text(), "alice");
  EXPECT_EQ(my().lb_UserLv.text(), "하수");
  EXPECT_EQ(my().spr_Level.sprite_name(), "등급3");
  EXPECT_EQ(my().lb_GameMoney.text(), "1,234,567");
  EXPECT_EQ(my().lb_Entirely.text(), "12승 / 3패");
  // 12 wins in 15 games are 80.0%.
  EXPECT_EQ(my().lb_WinRate.text(), "80.0%");
  const std::vector<std::string> today = {"2회", "27점", "9만", "6만"};
  const std::vector<std::string> total = {"31회", "44점", "123만", "56만"};
  // The first four fields of the 170000 answer are today's and the next four the totals. Money is
  // shown in units of 10,000: 90000 reads "9만" and 1230000 reads "123만".
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(my().today_labels[i]->text(), today[i]) << i;
    EXPECT_EQ(my().sum_labels[i]->text(), total[i]) << i;
  }
  my().OnMembership();
  EXPECT_EQ(my().lb_UserMemberShip.text(), "없음");
  EXPECT_EQ(my().lb_EndDay.text(), "없음");
  EXPECT_FALSE(my().obj_VIP.active_self());
  EXPECT_EQ(my().tab_buttons[1]->height(), lobby::myinfo::P_MYINFO::kTabOnHeight);
  // The button of the open tab is disabled as well as resized.
  EXPECT_FALSE(my().tab_buttons[1]->enabled());
  EXPECT_EQ(my().tab_buttons[0]->height(), lobby::myinfo::P_MYINFO::kTabOffHeight);
}

TEST_F(MyInfoFlow, LossLimitButtonsToggleThroughTheServer) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    std::vector<std::string> sent;
    int checked;
  };
  // Presses are button numbers counted from 1. Pressing the marked button again sends 0, which
  // clears the limit; pressing another one sends its number and moves the mark.
  const Case cases[] = {
      {"10 once", {1}, {"77|1|"}, 1},
      {"10 twice clears it", {1, 1}, {"77|1|", "77|0|"}, 0},
      {"10 then 30 keeps 30", {1, 3}, {"77|1|", "77|3|"}, 3},
  };
  enter();
  open();
  my().OnLimit();
  std::size_t before = 0;
  for (const Case& c : cases) {
    // Each case starts from no limit.
    if (my().nDayLimit != 0) {
      // Choosing the current limit again clears it. After the first case the limit is 1, so this
      // sends "77|0|" and waits for the answer.
      my().OnDayLimit(my().nDayLimit);
      ASSERT_TRUE(f.pump([&] { return my().nDayLimit == 0; })) << c.what;
    }
    // Counted after the clearing above, so that its request is not taken for one of the case's
    // own.
    before = sent("171100").size();
    for (int p : c.presses) {
      // The count before the click lets the wait tell this press's request from earlier ones.
      const std::size_t n = sent("171100").size();
      my().list_DayLimit[static_cast<std::size_t>(p - 1)]->as<platform::Button>()->click();
      ASSERT_TRUE(f.pump([&] { return sent("171100").size() > n && f.screen().msg.is_open(); })) << c.what;
      f.screen().msg.OnOK();
      f.settle(4);
    }
    const auto all = sent("171100");
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.sent) << c.what;
    EXPECT_EQ(checked(my().list_DayLimit), c.checked) << c.what;
  }
}

TEST_F(MyInfoFlow, ALooseningWaitingForTheNextDayIsNamedWithItsDate) {
  enter();
  // Replaces the handler from enter(): loss limit 1 stays in force today, while 5 is the latest
  // choice and starts on the date given.
  f.peer.reply("171100", 0, "1|0|5|0|2026.12.27||");
  open();
  my().OnLimit();
  my().OnDayLimit(5);
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_NE(f.message().find("2026.12.27부터 적용"), std::string::npos) << f.message();
  EXPECT_EQ(checked(my().list_DayLimit), 5) << "the marks show the latest choice";
  EXPECT_NE(my().lb_LimitNext.text().find("오늘 적용: 손실 10만"), std::string::npos) << my().lb_LimitNext.text();
  EXPECT_NE(my().lb_LimitNext.text().find("2026.12.27부터: 손실 50만"), std::string::npos);
}

TEST_F(MyInfoFlow, ABanIsConfirmedSentAndEndsTheGameOnlyWhenTheServerTookIt) {
  enter();
  open();
  my().OnLimit();
  // Cancelled: nothing is sent and the marks clear.
  my().list_LimitPlay[2]->as<platform::Button>()->click();
  EXPECT_TRUE(my().limit_play.is_open());
  EXPECT_EQ(my().limit_play.lb_Content.text(), "기간설정14일");
  // Index 2 is the third button, hence 3 here and "77|3|" in the request further down.
  EXPECT_EQ(checked(my().list_LimitPlay), 3);
  my().limit_play.btn_Cancel.click();
  EXPECT_EQ(checked(my().list_LimitPlay), 0);
  EXPECT_EQ(my().nLimitPlay, 0);
  // A refusal keeps the game running and says the ban was not stored.
  f.peer.reply("171300", net::kLimitBadChoice);
  // The same choice as the cancelled one, this time confirmed, so the request goes out and the
  // server turns it down.
  my().OnLimitPlay(3);
  my().limit_play.btn_Confirm.click();
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_EQ(f.message(), texts::kNotSaved);
  EXPECT_EQ(checked(my().list_LimitPlay), 0);
  f.screen().msg.OnOK();
  // Taken: the done message, whose confirm ends the app.
  f.peer.reply("171300", 0, "2026.12.28|");
  my().OnLimitPlay(1);
  my().limit_play.btn_Confirm.click();
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_EQ(f.message(), texts::kDone);
  EXPECT_EQ(f.screen().msg.action(), "OnQuit");
  // Two requests for three rounds: the cancelled one left no trace, while the refused one was
  // still sent.
  EXPECT_EQ(sent("171300"), (std::vector<std::string>{"77|3|", "77|1|"}));
}

TEST_F(MyInfoFlow, TheEmoticonTabOffersTheDefaultsAndEveryTabResetsTheCounter) {
  enter();
  open();
  my().OnEmoticon();
  ASSERT_EQ(my().emoticons.rows().size(), 6u);
  EXPECT_EQ(my().emoticons.rows()[4].title, "기본이모티콘_05");
  my().OnEquipEmoticon(0);
  my().OnEquipEmoticon(4);
  EXPECT_EQ(my().lb_EmoticonCount.text(), "2 / 8");
  // Rows are counted from 0 but the items are named from 1, so equipping row 4 marks obj_Item_5.
  EXPECT_TRUE(my().grid_Emoticon.find("obj_Item_5")->find("obj_Equip")->active_self());
  // Switching to another tab is enough to drop the two equipped emoticons from the counter.
  my().OnLimit();
  EXPECT_EQ(my().lb_EmoticonCount.text(), "0 / 8");
}

TEST_F(MyInfoFlow, ARoomEntryRefusedByALimitShowsTheLimitMessageWithItsDate) {
  enter();
  const struct {
    std::uint8_t result;
    const char* reason;
  } cases[] = {{net::kLimitLossReached, texts::kLossReached}, {net::kLimitTimeReached, texts::kTimeReached},
               {net::kLimitPlayBanned, texts::kBanned}};
  for (const auto& c : cases) {
    f.peer.reply("150000", c.result, "2026.12.26|");
    // Taken before the entry, so that requests of earlier rounds cannot satisfy the wait.
    const std::size_t n = f.peer.count("150000");
    f.client->lobby().g_Instance->manager.OnEntry(2);
    ASSERT_TRUE(f.pump([&] { return f.peer.count("150000") > n && f.client->lobby().g_Instance->limit_msg.is_open(); }));
    auto& msg = f.client->lobby().g_Instance->limit_msg;
    EXPECT_EQ(msg.lb_Reason.text(), c.reason);
    EXPECT_EQ(msg.lb_Date.text(), "2026.12.26 까지 제한됩니다.");
    // The dialog must be closed before the next round, whose wait checks that it is open.
    msg.EnablePOP(false);
    f.settle(4);
  }
  EXPECT_EQ(f.client->runtime().scenes().current_name(), Client::kLobby);
  // Shown directly, without a request, to check its confirm button. This comes last because the
  // click ends the app.
  f.client->lobby().g_Instance->limit_msg.Show(net::kLimitLossReached, "2026.12.26");
  f.client->lobby().g_Instance->limit_msg.btn_Confirm.click();
  EXPECT_TRUE(f.client->quitting());
}

// Does not use the MyInfoFlow fixture, whose enter() expects the login to reach the lobby; here
// the server refuses it.
TEST(MyInfoLogin, ALoginDuringABanNamesItsLastDayAndEndsTheApp) {
  ClientFixture f;
  script_happy_server(f.peer);
  f.peer.reply("100000", net::kLimitPlayBanned, "2026.12.28|");
  Client& c = f.start();
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
  f.login().login.input_Id.set_text("alice");
  f.login().login.input_Pwd.set_text("pw1234");
  f.login().login.btn_Login.click();
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_EQ(f.message(), "직접 설정하신 이용 정지 기간입니다.\n2026.12.28 까지 로그인할 수 없습니다.");
  EXPECT_EQ(f.screen().msg.action(), "OnQuit");
  EXPECT_EQ(f.peer.count("100100"), 0u) << "no adult check after a refused login";
}

}  // namespace
}  // namespace gostop::client::testing
