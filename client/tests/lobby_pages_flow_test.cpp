// The lobby's pages against a scripted main server with the manual clock: the options (channels,
// vibration, version labels, alarm switches and their toasts, saving, the buttons under the tabs),
// the tutorial (topics, reader, back-to-top), the logout control and the overlay's cancel button.
#include <gtest/gtest.h>

#include "client/tests/client_fixture.h"
#include "lobby/lobby_screen.h"
#include "lobby/options/option_dialog.h"
#include "lobby/tutorial/help_pages.h"
#include "lobby/tutorial/tutorial_dialog.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// Reaches the lobby as a logged-in player and then works on its pages directly. The accessors look
// their page up on each call and need the lobby scene to be up.
class LobbyPagesFlow : public ::testing::Test {
 protected:
  // Money stays below the amount that asks for a rank, so no answer to 112000 is scripted.
  void enter(bool marketing_answered = true) {
    script_happy_server(f.peer);
    f.peer.reply("952000", 0, "5|0|0|0|1500|");
    f.peer.reply("110000", 0, "1234567|20|");
    f.peer.reply("111000", 0, "12|3|");
    f.peer.reply("132000", 0, "점검 안내|");
    f.peer.reply("156000", 0, "1|0|1|");
    Client& c = f.start();
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, marketing_answered ? 1 : 0);
    ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
    f.login().login.input_Id.set_text("alice");
    f.login().login.input_Pwd.set_text("pw1234");
    f.login().login.btn_Login.click();
    ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
    // 156000 is the last of the start requests.
    ASSERT_TRUE(f.pump([&] { return c.app().log.contains("Rec = 156000"); }));
    f.settle();
    // A fixed clock gives the alarm toasts a known stamp, 2021-03-03 09:05. It belongs to the
    // lobby scene, so it can be set only after that scene is entered.
    c.lobby().local_time = [] { return lobby::LocalTime{2021, 3, 3, 9, 5}; };
  }
  lobby::LobbyScreen& screen() { return *f.client->lobby().g_Instance; }
  lobby::P_OPTION& options() { return *screen().pages.find<lobby::P_OPTION>(); }
  lobby::Tutorial& tutorial() { return *screen().pages.find<lobby::Tutorial>(); }
  app::Config& config() { return f.client->app().config; }
  // Goes through the lobby's method, as the menu does; controls on a page that is not shown take
  // no clicks.
  void open_options() {
    screen().manager.OnOption();
    ASSERT_TRUE(options().shown());
  }
  // Texts in list order, oldest first, faded toasts included.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : options().alarms.AlarmList()) out.push_back(t->lb_Content.text());
    return out;
  }
  ClientFixture f;
};

TEST_F(LobbyPagesFlow, MenuButtonOpensTheOptionsAtTheGameTabWithTheVersions) {
  enter();
  // Found by node name and clicked, so this also covers the wiring of the menu button that
  // open_options() passes by.
  screen().root.find_as<platform::Button>("btn_Option")->click();
  lobby::P_OPTION& o = options();
  EXPECT_TRUE(o.shown());
  EXPECT_TRUE(o.obj_GameSetting.active_self());
  EXPECT_FALSE(o.obj_AlarmSetting.active_self());
  // The button of the tab on show is disabled and the other one enabled, so the pair tells which
  // tab is open.
  EXPECT_FALSE(o.btn_GameSetting.enabled());
  EXPECT_TRUE(o.btn_AlarmSetting.enabled());
  EXPECT_EQ(o.lb_Version.text(), "VERSION : 108");
  EXPECT_EQ(o.lb_Store.text(), "STORE : 20210126");
  o.btn_AlarmSetting.click();
  EXPECT_TRUE(o.obj_AlarmSetting.active_self());
  EXPECT_FALSE(o.obj_GameSetting.active_self());
  EXPECT_FALSE(o.btn_AlarmSetting.enabled());
  // The top bar lies under the options.
  EXPECT_LT(screen().manager.p_Top_UI.depth(), o.p_Pop.depth());
}

TEST_F(LobbyPagesFlow, ChannelButtonsAndSlidersStoreRoundedVolumesOnTheirOwnChannel) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  // Music off: slider and setting 0, channel 0 silent; on again: full volume, not the earlier level.
  o.sli_Bgm.set_value(0.4f);
  // Settings hold whole percents, the sliders 0 to 1.
  EXPECT_EQ(config().getInt(CONFIGIDX::BGM), 40);
  o.btn_Bgm.click();
  EXPECT_EQ(o.sli_Bgm.value(), 0.0f);
  EXPECT_EQ(o.btn_Bgm.sprite_name(), "Option_off");
  EXPECT_EQ(config().getInt(CONFIGIDX::BGM), 0);
  // The volume is read from the audio device, so the change is followed through to its end.
  EXPECT_EQ(f.client->audio().volume(0), 0.0f);
  o.btn_Bgm.click();
  EXPECT_EQ(o.btn_Bgm.sprite_name(), "Option_on");
  EXPECT_EQ(config().getInt(CONFIGIDX::BGM), 100);
  EXPECT_FLOAT_EQ(f.client->audio().volume(0), 1.0f);

  struct Case {
    float level;
    std::int32_t stored;
  };
  // Halves go to the even neighbour: 0.125 is 12.5 and stores 12, 0.375 is 37.5 and stores 38.
  // These levels are exact in binary, so they are true halves; 0.994 is 99.4 and stores 99.
  for (const Case& c : {Case{0.125f, 12}, Case{0.375f, 38}, Case{0.5f, 50}, Case{0.994f, 99}, Case{0.0f, 0}}) {
    o.sli_Effect.set_value(c.level);
    EXPECT_EQ(config().getInt(CONFIGIDX::SOUND), c.stored) << c.level;
    // The channel plays the stored percent, not the slider's raw level: 0.125 sounds at 0.12.
    EXPECT_FLOAT_EQ(f.client->audio().volume(1), static_cast<float>(c.stored) / 100) << c.level;
    EXPECT_EQ(o.bEffect, c.level != 0) << c.level;
  }
  // Voices: channel 3 only; 4 and 5 keep what the game screen set.
  f.client->app().sound.volume(4, 0.3f);
  // Channels 4 and 5 get levels different from each other and from the new voice level, so a write
  // to either would show.
  f.client->app().sound.volume(5, 0.2f);
  // Each zone is a tenth of the slider: index 6 is the seventh, which gives 0.7 and stores 70.
  o.sli_Voice.zones[6]->click();
  EXPECT_EQ(config().getInt(CONFIGIDX::VOICE), 70);
  EXPECT_FLOAT_EQ(f.client->audio().volume(3), 0.7f);
  EXPECT_FLOAT_EQ(f.client->audio().volume(4), 0.3f);
  EXPECT_FLOAT_EQ(f.client->audio().volume(5), 0.2f);
}

TEST_F(LobbyPagesFlow, VibrationIsStoredAndBuzzesTheDeviceWhenSwitchedOn) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  // The starting state is read, not assumed; the clicks below end with vibration on from either
  // one.
  const bool before = o.bVibrate;
  const int buzzes = f.client->device().vibrations();
  o.btn_Vibrate.click();
  EXPECT_EQ(config().getInt(CONFIGIDX::OPTION_VIB), before ? 0 : 1);
  // Started on: the first click switched it off and the last switches it on. Started off: this
  // extra click switches it off again first. Either way the last click is a switch to on.
  if (!before) o.btn_Vibrate.click();
  o.btn_Vibrate.click();
  EXPECT_EQ(config().getInt(CONFIGIDX::OPTION_VIB), 1);
  EXPECT_EQ(o.btn_Vibrate.sprite_name(), "Option_on");
  EXPECT_GT(f.client->device().vibrations(), buzzes);
  EXPECT_TRUE(f.client->app().log.contains("Device: vibrate"));
}

TEST_F(LobbyPagesFlow, AlarmSwitchesFollowEachOtherAndConfirmWithStampedToasts) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  o.btn_AlarmSetting.click();
  // Brings every kind to off from whatever the settings held; the list is then emptied of the
  // toast this may have made.
  if (o.bAll) o.btn_All.click();  // all off to begin with
  o.alarms.DestroyList();
  // Three kinds on: the all switch stays off; the fourth turns it on.
  for (int i = 0; i < 3; ++i) o.ETCList[i].btn_ETC->click();
  EXPECT_FALSE(o.bAll);
  o.ETCList[3].btn_ETC->click();
  EXPECT_TRUE(o.bAll);
  EXPECT_EQ(o.btn_All.sprite_name(), "Option_on");
  // The fourth kind is stored under ETCALARM, the second under LASTDATEALARM.
  EXPECT_EQ(config().getInt(CONFIGIDX::ETCALARM), 1);
  // Any kind off turns it off.
  o.ETCList[1].btn_ETC->click();
  EXPECT_FALSE(o.bAll);
  EXPECT_EQ(config().getInt(CONFIGIDX::LASTDATEALARM), 0);
  // Five clicks, five toasts: the all switch turning on and off by following the kinds adds none
  // of its own.
  const std::vector<std::string> expected = {
      "2021년 03월 03일 09:05 이벤트 관련 알림 수신에 동의하셨습니다.",
      "2021년 03월 03일 09:05 만료 기간 관련 알림 수신에 동의하셨습니다.",
      "2021년 03월 03일 09:05 공지 관련 알림 수신에 동의하셨습니다.",
      "2021년 03월 03일 09:05 기타 관련 알림 수신에 동의하셨습니다.",
      "2021년 03월 03일 09:05 만료 기간 관련 알림 수신에 거부하셨습니다.",
  };
  EXPECT_EQ(toasts(), expected);
  // With four kinds on, the all switch off gives one toast (its own), not five.
  o.ETCList[1].btn_ETC->click();
  // Drops the toasts so far, so that the list below holds just what the all switch makes.
  o.alarms.DestroyList();
  o.btn_All.click();
  EXPECT_EQ(toasts(), std::vector<std::string>{"2021년 03월 03일 09:05 PUSH 전체 알림 수신에 거부하셨습니다."});
  // The kinds went off along with the all switch, though without toasts.
  for (const auto& kind : o.ETCList) EXPECT_FALSE(kind.bOn);
  o.btn_Night.click();
  // Taken between the two clicks, so it is the state that the first of them announced.
  const bool night = o.bNight;
  o.btn_Night.click();
  // Index 0 is the all switch's toast and index 1 the first night toast. The wording follows the
  // state, as the test does not assume how the night switch began.
  EXPECT_EQ(toasts().at(1), "2021년 03월 03일 09:05 야간 PUSH 알림 수신에 " + std::string(night ? "동의" : "거부") +
                                "하셨습니다.");
  EXPECT_EQ(toasts().size(), 3u);
  EXPECT_EQ(config().getInt(CONFIGIDX::NIGHT), o.bNight ? 1 : 0);
}

TEST_F(LobbyPagesFlow, ToastsFadeOnTheirOwnScheduleAndStayInTheList) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  o.btn_Night.click();  // on the game tab the alarm page's switches take no click
  EXPECT_TRUE(o.alarms.AlarmList().empty());
  o.btn_AlarmSetting.click();
  o.btn_Night.click();
  ASSERT_EQ(o.alarms.AlarmList().size(), 1u);
  // Sets the two toasts one second apart, so that each can be seen to run on its own time.
  f.client->advance(1.0);
  // The toasts depend on the lobby and its options still being up after the time step.
  ASSERT_EQ(f.client->runtime().scenes().current_name(), Client::kLobby);
  ASSERT_TRUE(o.shown());
  o.btn_Night.click();
  ASSERT_EQ(o.alarms.AlarmList().size(), 2u);
  // The list holds pointers and nothing is added or cleared below, so these references stay good
  // to the end.
  const lobby::AlarmInfo& first = *o.alarms.AlarmList()[0];
  const lobby::AlarmInfo& second = *o.alarms.AlarmList()[1];
  f.client->advance(1.4);  // first at 2.4 s, second at 1.4 s
  EXPECT_FLOAT_EQ(first.t_BG.colour().a, 1.0f);
  f.client->advance(0.6);  // 3.0 s and 2.0 s
  // At 3.0 s the first toast is about half faded, while the second at 2.0 s is still full. A fade
  // shared by both would give them the same alpha.
  EXPECT_LT(first.t_BG.colour().a, 0.6f);
  EXPECT_GT(first.t_BG.colour().a, 0.4f);
  EXPECT_FLOAT_EQ(second.t_BG.colour().a, 1.0f);
  f.client->advance(1.0);
  // Now 4.0 s and 3.0 s: the first has finished and the second is where the first was a second
  // ago.
  EXPECT_TRUE(first.fading_done());
  EXPECT_FALSE(second.fading_done());
  f.client->advance(1.0);
  EXPECT_TRUE(second.fading_done());
  // The last step may carry the alpha past zero.
  EXPECT_LE(second.t_BG.colour().a, 0.0f);
  EXPECT_EQ(o.alarms.AlarmList().size(), 2u);
}

TEST_F(LobbyPagesFlow, ChangesOffScreenMakeNoToastAndTheConsentReinitialisesTheKinds) {
  enter(false);
  lobby::P_OPTION& o = options();
  ASSERT_FALSE(o.shown());
  // Called directly, since the buttons of a hidden page take no click. The settings change, but
  // with the options off screen no toast is made.
  o.OnNight();
  o.OnAllAgree();
  EXPECT_TRUE(o.alarms.AlarmList().empty());
  // The kinds differ from the all switch, then the first-visit consent comes.
  config().setInt(CONFIGIDX::EVENTALARM, 1);
  // A mixed start: one kind on and one off, so that the consent must overwrite them to make all
  // kinds equal.
  config().setInt(CONFIGIDX::NOTICEALARM, 0);
  lobby::P_MARKETING& marketing = screen().marketing;
  marketing.btn_Night.click();
  marketing.btn_Start.click();  // marketing off, night on
  // Marketing consent drives the all switch and with it every kind; the night consent drives only
  // its own switch.
  EXPECT_FALSE(o.bAll);
  EXPECT_TRUE(o.bNight);
  for (const auto& kind : o.ETCList) {
    EXPECT_FALSE(kind.bOn);
    // SetEnum() gives the key under which the kind is stored.
    EXPECT_EQ(config().getInt(kind.SetEnum()), 0);
  }
  // The other way round: accepting everything turns each kind on, again without toasts.
  marketing.OnAllStart();
  for (const auto& kind : o.ETCList) EXPECT_TRUE(kind.bOn);
  EXPECT_TRUE(o.alarms.AlarmList().empty());
}

TEST_F(LobbyPagesFlow, ClosingByButtonOrBackKeySavesEverything) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  o.fVoice = 0.625f;  // a level no control set: the save writes the field, halves to even
  o.btn_Close.click();
  EXPECT_FALSE(o.shown());
  // 0.625 is 62.5 percent and goes down to 62; 0.875 further down is 87.5 and goes up to 88. The
  // two values differ, so the second check cannot pass on what the first close saved.
  EXPECT_EQ(config().getInt(CONFIGIDX::VOICE), 62);
  open_options();
  o.fVoice = 0.875f;
  // The key is held for 0.1 s of manual time, so that frames run between press and release.
  f.client->runtime().keys().press(platform::Key::back);
  f.client->advance(0.1);
  f.client->runtime().keys().release(platform::Key::back);
  f.client->advance(0.1);
  EXPECT_FALSE(o.shown());
  EXPECT_EQ(config().getInt(CONFIGIDX::VOICE), 88);
}

TEST_F(LobbyPagesFlow, ButtonsUnderTheTabs) {
  enter();
  open_options();
  lobby::P_OPTION& o = options();
  o.btn_ServiceCenter.click();
  EXPECT_EQ(f.message(), "오픈 준비중입니다.");
  // Closed before the next button, so that f.message() below belongs to that button.
  f.screen().msg.btn_OK.click();
  o.btn_Notice.click();  // no notice page in this build: the lobby's answer
  EXPECT_EQ(f.message(), lobby::LobbyManager::kPageSoon);
  f.screen().msg.btn_OK.click();
  o.btn_Tutorial.click();
  EXPECT_TRUE(f.screen().popups.is_open(tutorial().p_Pop));
  // The tutorial opened over the options and is closed again to reach the logout button beneath.
  tutorial().OnClose();
  o.btn_LogOut.click();
  EXPECT_TRUE(f.screen().choice.is_open());
  EXPECT_EQ(f.screen().choice.lb_Msg.text(), "로그아웃 하시겠습니까?");
  // The shared choice dialog is told which action its OK button runs; the click below then leads
  // back to the login scene.
  EXPECT_EQ(f.screen().choice.btn_OK.first_action(), "OnLogOut");
  f.screen().choice.btn_OK.click();
  EXPECT_TRUE(f.pump_until_scene(Client::kLogin));
}

TEST_F(LobbyPagesFlow, TopBarLogoutControlOpensTheLogoutDialog) {
  enter();
  screen().manager.btn_LogOut.click();
  // The top bar uses the logout dialog, not the choice dialog that the options open; both end in
  // the login scene.
  EXPECT_TRUE(f.screen().logout.is_open());
  f.screen().logout.btn_LogOut.click();
  EXPECT_TRUE(f.pump_until_scene(Client::kLogin));
}

TEST_F(LobbyPagesFlow, TutorialShowsExactlyThePressedTopic) {
  enter();
  screen().manager.OnTutorial();
  lobby::Tutorial& t = tutorial();
  // One button for each help page, in the same order, so an index means the same topic in btn_List
  // and in the reader.
  ASSERT_EQ(t.btn_List.size(), lobby::help_pages().size());
  // Collects the index of each page that is active, so a page left over from an earlier topic
  // shows up as an extra entry.
  auto shown_pages = [&] {
    std::vector<int> out;
    for (std::size_t i = 0; i < t.reader.obj_Contents.size(); ++i) {
      if (t.reader.obj_Contents[i]->active_self()) out.push_back(static_cast<int>(i));
    }
    return out;
  };
  t.btn_List[2]->click();
  EXPECT_TRUE(t.reader.shown());
  EXPECT_EQ(t.reader.lb_MAIN_TITLE.text(), t.caption(2));
  EXPECT_EQ(t.reader.lb_TUTORIAL_Title.text(), t.caption(2));
  EXPECT_EQ(shown_pages(), std::vector<int>{2});
  t.reader.btn_Close.click();
  t.btn_List[0]->click();
  // Opening another topic must have hidden page 2.
  EXPECT_EQ(shown_pages(), std::vector<int>{0});
  EXPECT_EQ(t.reader.lb_MAIN_TITLE.text(), "게임 방법");
  // Back to top: hidden at the start and up to 38, shown below.
  struct Case {
    float y;
    bool shown;
  };
  // The button appears above an offset of 38: 38 itself still hides it and 39 shows it.
  for (const Case& c : {Case{0, false}, Case{38, false}, Case{39, true}, Case{400, true}}) {
    t.reader.SV.set_offset({0, c.y, 0});
    // The button follows the offset when a frame runs, not when the offset is set.
    f.client->advance(0.05);
    EXPECT_EQ(t.reader.btn_Top.active_self(), c.shown) << c.y;
  }
  t.reader.btn_Top.click();
  EXPECT_EQ(t.reader.SV.offset().y, 0.0f);
  // Closing the list with the reader open closes both.
  t.btn_Close.click();
  EXPECT_FALSE(t.reader.shown());
  EXPECT_FALSE(f.screen().popups.is_open(t.p_Pop));
  // Closing also hides the page itself, so none is left active for the next opening.
  EXPECT_EQ(shown_pages(), std::vector<int>{});
}

TEST_F(LobbyPagesFlow, OverlayCancelSendsTheRoomEntryCancel) {
  enter();
  // Counted relative to what was already sent, so the test holds whatever came before.
  const std::size_t before = f.peer.count("152000");
  f.screen().loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::LOADING, true, "상대를 기다리는 중");
  f.screen().loading.btn_Cancel.click();
  // In this mode the cancel goes to the server as a request.
  ASSERT_TRUE(f.pump_until_sent("152000", before + 1));
  // The verification wait is closed at once.
  f.screen().loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ADULT_LOADING, true, "본인인증 중");
  f.screen().loading.btn_Cancel.click();
  EXPECT_FALSE(f.screen().loading.IsLoadingActive());
  f.settle();
  // The verification cancel sent nothing: the count is still the one from the first cancel.
  EXPECT_EQ(f.peer.count("152000"), before + 1);
}

}  // namespace
}  // namespace gostop::client::testing
