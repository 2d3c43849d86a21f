// Registration: the live checks, the join checks in order, the request's fields, every answer.
#include <gtest/gtest.h>

#include "app/dialogs/reply_start_notice.h"
#include "account/register/register_texts.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// open() must come first in a test, as f is empty until then and both reg() and type() read
// through it. Calling it again swaps in a new client, which EveryAnswerDisconnects does for each
// row.
class RegisterFlow : public ::testing::Test {
 protected:
  // Reaches the registration dialog the way a player does: login screen, terms of use, agree,
  // close. The ASSERTs leave only this helper when they fail, so the test that called it still
  // runs on.
  void open(bool phone = true) {
    f = std::make_unique<ClientFixture>([phone](ClientSetup& s) {
      s.device.phone = phone;
      s.device.os_description = "Android OS 11 / API-30 (RP1A)";
      s.device.granted = {"android.permission.READ_PHONE_STATE", "android.permission.READ_PHONE_NUMBERS",
                          "android.permission.READ_EXTERNAL_STORAGE", "android.permission.INTERNET",
                          "android.permission.ACCESS_NETWORK_STATE", "android.permission.GET_ACCOUNTS",
                          "android.permission.WRITE_EXTERNAL_STORAGE", "com.android.vending.BILLING",
                          "android.permission.ACCESS_WIFI_STATE"};
      s.device.device_id = "dev-9";
      // The +82 in front becomes a single 0, so the tests expect 01055556666 in the dialog and in
      // the request.
      s.device.phone_number = "+821055556666";
      s.device.account_email = "kim@example.com";
    });
    script_happy_server(f->peer);
    Client& c = f->start();
    ASSERT_TRUE(f->pump([&] { return c.app().globals.m_MainPort != 0 && !c.socket().IsConnected(); }));
    c.advance(1.2);  // the phone component gathers number, e-mail and device id after a second
    f->login().login.btn_Register.click();
    ASSERT_TRUE(f->login().terms.is_open());
    f->login().terms.btn_Agree.click();
    f->login().terms.btn_Close.click();
    ASSERT_TRUE(f->login().reg.is_open());
  }
  account::cPopRegister& reg() { return f->login().reg; }
  void type(const std::string& id, const std::string& pwd, const std::string& confirm) {
    reg().input_ID.set_text(id);
    reg().input_PWD.set_text(pwd);
    reg().input_ConfirmPWD.set_text(confirm);
  }
  std::unique_ptr<ClientFixture> f;
};

TEST_F(RegisterFlow, OpeningFillsPhoneAndEmailAndTheChecksFollowTheTyping) {
  open();
  EXPECT_EQ(reg().input_PhoneNumber.text(), "01055556666");
  EXPECT_EQ(reg().input_Email.text(), "kim@example.com");
  EXPECT_EQ(f->login().login.lb_AndroidID.text(), "dev-9");
  EXPECT_EQ(f->client->app().config.getInt(CONFIGIDX::FIRST_TOU), 1);
  struct Case {
    const char* id;
    const char* pwd;
    const char* confirm;
    bool join;
  };
  // An ID of two characters and passwords of four are just long enough. Three rows shorten one
  // field each by one character, so a failure points to the field. The Korean row has the same
  // lengths counted in syllables.
  for (const Case& c : {Case{"ab", "pw12", "pw12", true}, Case{"a", "pw12", "pw12", false},
                        Case{"ab", "pw1", "pw12", false}, Case{"ab", "pw12", "pw1", false},
                        Case{"홍길", "비밀번호", "비밀번호", true}}) {
    type(c.id, c.pwd, c.confirm);
    EXPECT_EQ(reg().btn_Join.enabled(), c.join) << c.id << "/" << c.pwd << "/" << c.confirm;
  }
  // Hints show for empty fields that are not focused.
  type("", "", "");
  f->settle(1);
  EXPECT_TRUE(reg().lb_Warning[0]->active_self());
  // The text stays empty here, so the hint can only go away because of the focus.
  reg().input_ID.set_focus(true);
  f->settle(1);
  EXPECT_FALSE(reg().lb_Warning[0]->active_self());
}

TEST_F(RegisterFlow, JoinChecksInOrder) {
  open();
  struct Case {
    const char* id;
    const char* pwd;
    const char* confirm;
    const char* message;
  };
  // The first row breaks three rules at once, a short ID, a short password and a different
  // confirmation, and must report the ID. The second has equal but short passwords, the third long
  // enough but different ones.
  for (const Case& c : {Case{"a", "pw", "px", account::texts::kIdTooShort},
                        Case{"ab", "pw1", "pw1", account::texts::kPasswordTooShort},
                        Case{"ab", "pw12", "pw13", account::texts::kPasswordsDiffer}}) {
    type(c.id, c.pwd, c.confirm);
    // Called directly because the join button is disabled for the rows with a short field.
    reg().OnRegister();
    EXPECT_EQ(f->message(), c.message);
    f->screen().msg.btn_OK.click();
  }
  EXPECT_EQ(f->peer.count("950000"), 0u);
  type("ab", "pw12", "pw12");
  reg().input_PhoneNumber.set_text("");
  reg().btn_Join.click();
  EXPECT_EQ(f->message(), account::texts::kNoPhoneQuestion);
  EXPECT_EQ(f->screen().msg.action(), "OnJoin");
  f->screen().msg.btn_OK.click();
  ASSERT_TRUE(f->pump_until_sent("950000"));
  EXPECT_TRUE(reg().is_open());  // confirming without a number leaves the dialog open
}

TEST_F(RegisterFlow, TheRequestSendsThePhonesNormalisedNumberNotTheTypedOne) {
  open();
  type("newbie", "pw12", "pw12");
  reg().input_PhoneNumber.set_text("010-0000-0000");
  reg().input_Email.set_text("typed@example.com");
  reg().btn_Join.click();
  // Sent at once: the dialog closes and its fields reset without waiting for the answer.
  EXPECT_FALSE(reg().is_open());
  EXPECT_EQ(reg().input_ID.text(), "");
  ASSERT_TRUE(f->pump_until_sent("950000"));
  const SeenRequest sent = f->peer.requests().back();
  EXPECT_EQ(sent.flag, '1');
  // The e-mail is the typed one, while the number comes from the device: 010-0000-0000 appears
  // nowhere in the text.
  EXPECT_EQ(sent.text, "newbie|pw12|typed@example.com|01055556666|dev-9|0|");
}

TEST_F(RegisterFlow, EveryAnswerDisconnects) {
  struct Case {
    std::uint8_t result;
    std::string message;
  };
  for (const Case& c : {Case{0, account::texts::kRegisterDone}, Case{1, account::texts::kIdTaken},
                        Case{2, account::texts::kPhoneTaken}, Case{3, account::texts::kDeviceTaken},
                        Case{5, account::texts::kTooManyRegistrations}, Case{250, app::kDbFailure},
                        Case{4, ""}}) {
    // The cast makes the trace print a number; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(static_cast<int>(c.result));
    open();
    f->peer.reply("950000", c.result);
    type("newbie", "pw12", "pw12");
    reg().btn_Join.click();
    // Waits for the log line, not for a message, because result 4 shows none.
    ASSERT_TRUE(f->pump([&] { return f->client->app().log.contains("Rec = 950000"); }));
    f->settle(3);
    EXPECT_EQ(f->message(), c.message);
    EXPECT_FALSE(f->client->socket().IsConnected());
    EXPECT_FALSE(f->screen().loading.IsLoadingActive());
    EXPECT_FALSE(reg().is_open());
  }
}

TEST_F(RegisterFlow, AFieldWithTheSeparatorIsRefusedBeforeAnythingIsSent) {
  open();
  // The request joins its fields with "|", so this ID would be read as ID "a" and password "b" and
  // push the later fields out of place.
  type("a|b", "pw12", "pw12");
  reg().btn_Join.click();
  EXPECT_EQ(f->message(), account::texts::kSeparatorInFields);
  EXPECT_TRUE(reg().is_open());
  // Gives a request sent by mistake time to reach the peer before the count is taken.
  f->settle();
  EXPECT_EQ(f->peer.count("950000"), 0u);
}

}  // namespace
}  // namespace gostop::client::testing
