// The member join popup of the login screen: its checks in order, the inputs it clears, and a valid
// join going on to the registration request; the login screen's web link and overlay cancel.
#include <gtest/gtest.h>

#include "account/membership/pop_membership.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;
using account::PopMembership;

// The client is built by open() rather than by SetUp, because a test has to choose the terms flag
// first. Until open() has run, f is empty and pop() has nothing to point into.
class MembershipFlow : public ::testing::Test {
 protected:
  // The order matters: the server's answers are scripted before the client starts, and the terms
  // flag is written once the app's config exists. The join button is clicked after the main port
  // is known and the socket has closed again. It returns void because the ASSERT macros need that.
  void open(bool terms_agreed = true) {
    f = std::make_unique<ClientFixture>([](ClientSetup& s) {
      s.device.phone = true;
      s.device.os_description = "Android OS 11 / API-30 (RP1A)";
      s.device.granted = {"android.permission.READ_PHONE_STATE", "android.permission.READ_PHONE_NUMBERS",
                          "android.permission.READ_EXTERNAL_STORAGE", "android.permission.INTERNET",
                          "android.permission.ACCESS_NETWORK_STATE", "android.permission.GET_ACCOUNTS",
                          "android.permission.WRITE_EXTERNAL_STORAGE", "com.android.vending.BILLING",
                          "android.permission.ACCESS_WIFI_STATE"};
      // The device id and the e-mail reappear in the request text the valid join expects, so a
      // change here has to be made there too.
      s.device.device_id = "dev-9";
      s.device.phone_number = "+821055556666";
      s.device.account_email = "kim@example.com";
    });
    script_happy_server(f->peer);
    Client& c = f->start();
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, terms_agreed ? 1 : 0);
    ASSERT_TRUE(f->pump([&] { return c.app().globals.m_MainPort != 0 && !c.socket().IsConnected(); }));
    c.advance(1.2);
    f->login().login.btn_Join.click();
  }
  PopMembership& pop() { return f->login().membership; }
  std::unique_ptr<ClientFixture> f;
};

TEST_F(MembershipFlow, JoinChecksInOrder) {
  open();
  ASSERT_TRUE(pop().is_open());
  struct Case {
    const char* id;
    const char* pwd;
    const char* confirm;
    const char* message;
  };
  // The rows also fix which check wins when two apply. An empty id is also too short but gets the
  // message for an empty one, and an empty password also differs from "pw12" but is reported as
  // missing. An empty confirmation has no message of its own and counts as different.
  const Case cases[] = {
      {"", "pw12", "pw12", PopMembership::kEnterId},
      {"abc", "pw12", "pw12", PopMembership::kIdTooShort},
      {"가나다", "pw12", "pw12", PopMembership::kIdTooShort},  // three characters, nine bytes
      {"abcd", "", "pw12", PopMembership::kEnterPassword},
      {"abcd", "pw12", "", PopMembership::kPasswordsDiffer},
      {"abcd", "pw12", "pw13", PopMembership::kPasswordsDiffer},
  };
  for (const Case& c : cases) {
    pop().Ip_UserID.set_text(c.id);
    pop().Ip_PWD.set_text(c.pwd);
    pop().Ip_ConfirmPWD.set_text(c.confirm);
    pop().btn_Join.click();
    EXPECT_EQ(f->message(), c.message) << c.id << "/" << c.pwd << "/" << c.confirm;
    // A refused join must leave the button usable, since the next row clicks it in the same popup.
    EXPECT_TRUE(pop().btn_Join.enabled());
    f->screen().msg.btn_OK.click();
  }
  EXPECT_EQ(f->peer.count("950000"), 0u);
}

TEST_F(MembershipFlow, AValidJoinRegistersTheAccountAndKeepsTheButtonDisabled) {
  open();
  pop().Ip_UserID.set_text("abcd");  // four characters pass
  pop().Ip_PWD.set_text("pw12");
  pop().Ip_ConfirmPWD.set_text("pw12");
  pop().Ip_Phone1.set_text("01055556666");
  pop().Ip_RecommenderID.set_text("friend");
  pop().btn_Join.click();
  EXPECT_FALSE(pop().btn_Join.enabled());
  ASSERT_TRUE(f->pump_until_sent("950000"));
  // The recommender typed above is not part of this text.
  EXPECT_EQ(f->peer.requests().back().text, "abcd|pw12|kim@example.com|01055556666|dev-9|0|");
  EXPECT_FALSE(pop().btn_Join.enabled());
}

TEST_F(MembershipFlow, ClosingClearsFourOfTheFiveInputs) {
  open();
  for (auto* input : {&pop().Ip_UserID, &pop().Ip_PWD, &pop().Ip_ConfirmPWD, &pop().Ip_Phone1, &pop().Ip_RecommenderID}) {
    // The same text goes into every input, so an input that was not cleared shows up as "x1"
    // below.
    input->set_text("x1");
  }
  pop().btn_Exit.click();
  EXPECT_FALSE(pop().is_open());
  EXPECT_EQ(pop().Ip_UserID.text(), "");
  EXPECT_EQ(pop().Ip_PWD.text(), "");
  EXPECT_EQ(pop().Ip_ConfirmPWD.text(), "");
  EXPECT_EQ(pop().Ip_RecommenderID.text(), "");
  EXPECT_EQ(pop().Ip_Phone1.text(), "x1");
}

TEST_F(MembershipFlow, TheTermsComeFirstUntilTheyAreAgreed) {
  open(false);
  EXPECT_FALSE(pop().is_open());
  EXPECT_TRUE(f->login().terms.is_open());
}

TEST_F(MembershipFlow, ThePasswordLinkOpensTheSitesRecoveryPage) {
  open();
  pop().btn_Exit.click();
  f->login().login.btn_FindPwd.click();
  ASSERT_FALSE(f->client->device().opened_urls().empty());
  EXPECT_EQ(f->client->device().opened_urls().back(), "https://gostop.example.com/find/password");
}

TEST_F(MembershipFlow, TheOverlaysCancelOnTheLoginScreenOnlyClosesIt) {
  open();
  for (auto type : {app::PANEL_Loading::LOADING_TYPE::ADULT_LOADING, app::PANEL_Loading::LOADING_TYPE::LOADING}) {
    f->screen().loading.EnableShow(type, true, "잠시만 기다려 주세요");
    f->screen().loading.btn_Cancel.click();
    EXPECT_FALSE(f->screen().loading.IsLoadingActive());
  }
  // Frames run first, so that a request caused by the cancel would have had time to arrive before
  // the count is read.
  f->settle();
  EXPECT_EQ(f->peer.count("152000"), 0u);
}

}  // namespace
}  // namespace gostop::client::testing
