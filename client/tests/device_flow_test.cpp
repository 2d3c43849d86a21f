// Device identity, permissions and push through the device stand-ins, as the login screen uses them.
#include <gtest/gtest.h>

#include "account/device/permission_check.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {


// The list for API level 30 matches the "API-30" system text of the test that uses it, so that
// phone has nothing left to ask for.
std::set<std::string> all_granted() {
  const auto list = account::wanted_permissions(30);
  return {list.begin(), list.end()};
}

// The lambda is handed straight to the constructor, which runs it before any client exists. The
// fixture is returned as a temporary, so C++17 builds it directly in the caller's variable; a copy
// of its TempFolder would delete the folder when destroyed.
ClientFixture phone_fixture(const std::string& os, std::set<std::string> granted, platform::PermissionAnswer answer) {
  return ClientFixture([=](ClientSetup& s) {
    s.device.phone = true;
    s.device.os_description = os;
    s.device.granted = granted;
    s.device.answer = answer;
    s.device.device_id = "dev-1";
  });
}

TEST(DeviceFlow, NothingIsAskedWhenEverythingIsGrantedOrOnTheDesktop) {
  {
    ClientFixture f = phone_fixture("Android OS 11 / API-30 (RP1A)", all_granted(), platform::PermissionAnswer::grant);
    Client& c = f.start();
    c.advance(0.5);
    EXPECT_TRUE(c.device().permission_requests().empty());
    EXPECT_TRUE(c.app().log.contains(account::PermissionCheck::kAllGranted));
    EXPECT_FALSE(f.screen().msg.is_open());
  }
  ClientFixture desktop;
  Client& d = desktop.start();
  // The desktop run goes past the one second after which a phone's identity is gathered, so the
  // empty id below means that it was not asked for, not that it was too early.
  d.advance(1.5);
  EXPECT_TRUE(d.device().permission_requests().empty());
  EXPECT_EQ(desktop.login().login.strPhoneID, "");
}

// The API level is taken from the system text. Level 30 leads to nine requests and level 28 to
// eight, READ_PHONE_NUMBERS being asked only in the first case. A text without a level leads to no
// request at all.
TEST(DeviceFlow, MissingPermissionsAreAskedOnceEachByApiLevel) {
  struct Case {
    const char* os;
    std::size_t asked;
  };
  for (const Case& k : {Case{"Android OS 11 / API-30 (RP1A)", 9}, Case{"Android OS 9 / API-28 (PQ3A)", 8},
                        Case{"Android OS unknown", 0}}) {
    ClientFixture f = phone_fixture(k.os, {}, platform::PermissionAnswer::grant);
    Client& c = f.start();
    c.advance(1.0);
    const auto& asked = c.device().permission_requests();
    EXPECT_EQ(asked.size(), k.asked) << k.os;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "android.permission.READ_PHONE_NUMBERS"), k.asked == 9 ? 1 : 0);
    // Both log lines are expected in one run: permissions are first found missing, and after the
    // granted answers the check ends with everything granted.
    if (k.asked > 0) {
      EXPECT_TRUE(c.app().log.contains(account::PermissionCheck::kMissing));
      EXPECT_TRUE(c.app().log.contains(account::PermissionCheck::kAllGranted));
    }
    EXPECT_FALSE(f.screen().msg.is_open());
  }
}

// Both kinds of refusal take the same route and differ only in the message text. The app does not
// quit by itself: the dialog carries the action "OnQuit", and the click on OK triggers it.
TEST(DeviceFlow, ARefusalEndsTheAppThroughItsMessage) {
  struct Case {
    platform::PermissionAnswer answer;
    const char* message;
  };
  for (const Case& k : {Case{platform::PermissionAnswer::deny, account::PermissionCheck::kDenied},
                        Case{platform::PermissionAnswer::deny_forever, account::PermissionCheck::kDeniedForever}}) {
    ClientFixture f = phone_fixture("Android OS 11 / API-30 (RP1A)", {}, k.answer);
    Client& c = f.start();
    c.advance(0.3);
    EXPECT_EQ(f.message(), k.message);
    EXPECT_EQ(f.screen().msg.action(), "OnQuit");
    f.screen().msg.btn_OK.click();
    EXPECT_TRUE(c.quitting());
  }
}

TEST(DeviceFlow, IdentityIsGatheredAfterASecondAndOnlyOnce) {
  ClientFixture f([](ClientSetup& s) {
    s.device.phone = true;
    s.device.device_id = "dev-1";
    s.device.phone_number = "+821012345678";
    s.device.account_email = "a@example.com";
  });
  Client& c = f.start();
  // The two steps lie on either side of the one-second mark: at 0.9 s the id is still empty, at
  // 1.2 s all the answers have arrived. The e-mail address goes to two places, the globals and the
  // input of the registration form.
  c.advance(0.9);
  EXPECT_EQ(f.login().login.strPhoneID, "");
  c.advance(0.3);
  EXPECT_EQ(f.login().login.strPhoneID, "dev-1");
  EXPECT_EQ(f.login().login.lb_AndroidID.text(), "dev-1");
  EXPECT_EQ(f.login().login.strPhoneNumber, "+821012345678");
  EXPECT_EQ(c.app().globals.strGmail, "a@example.com");
  EXPECT_EQ(f.login().reg.input_Email.text(), "a@example.com");
}

// The second login screen has to show the same identity without new questions to the device. The
// values alone could not prove that, since a repeated question would give the same answers, so the
// log is searched too.
TEST(DeviceFlow, ALaterVisitToTheLoginScreenAsksThePhoneNothing) {
  ClientFixture f([](ClientSetup& s) {
    s.device.phone = true;
    s.device.device_id = "dev-1";
    s.device.phone_number = "+821012345678";
  });
  Client& c = f.start();
  c.advance(1.5);
  ASSERT_EQ(f.login().login.strPhoneID, "dev-1");
  c.protocol().bLogout = true;
  c.app().control.call_load_scene(Client::kLogin);
  // The time has to cover the loading scene as well as the new login screen.
  c.advance(4);
  ASSERT_EQ(c.runtime().scenes().current_name(), Client::kLogin);
  EXPECT_EQ(f.login().login.strPhoneID, "dev-1");
  EXPECT_EQ(f.login().login.lb_AndroidID.text(), "dev-1");
  EXPECT_EQ(f.login().login.strPhoneNumber, "+821012345678");
  std::size_t asked = 0;
  // The comparison binds tighter than the conditional, so this adds 1 for each matching line. Two
  // visits with one question give 1.
  for (const std::string& line : c.app().log.lines()) asked += line == "Device: GetPhoneNumber" ? 1 : 0;
  EXPECT_EQ(asked, 1u);
}

TEST(DeviceFlow, AnswersArrivingAfterTheLoginScreenHasGoneAreDropped) {
  ClientFixture f([](ClientSetup& s) {
    s.device.phone = true;
    s.device.device_id = "dev-1";
    s.device.phone_number = "+821012345678";
    s.device.account_email = "a@example.com";
  });
  Client& c = f.start();
  // This stops shortly before identity gathering begins. The loop then goes on one frame at a
  // time, to halt in the very frame that sets the phone id; a larger step could also deliver the
  // other answers and leave nothing pending to test.
  c.advance(0.9);
  while (f.login().login.strPhoneID.empty()) c.runtime().advance_frames(1);
  // The phone's answers are still queued when the scene changes in the next frame.
  EXPECT_TRUE(c.device().has_pending());
  c.app().control.call_load_scene(Client::kLobby);
  c.runtime().advance_frames(3);
  // An empty queue together with an empty address shows that the late answers were taken out but
  // not applied.
  EXPECT_FALSE(c.device().has_pending());
  EXPECT_EQ(c.app().globals.strGmail, "");
}

TEST(DeviceFlow, PushEventsAreRecordedAndTheTokenNeverReachesTheLog) {
  // The token may appear in addMessage but not in the log. The log is searched for the shorter
  // "tok-secret", so a token with its end cut off is found too.
  ClientFixture f([](ClientSetup& s) { s.device.push_token = "tok-secret-42"; });
  Client& c = f.start();
  c.device().receive_push("server", "이벤트", "출석 보상");
  c.advance(0.2);
  EXPECT_TRUE(c.push().started());
  EXPECT_NE(c.push().addMessage.find("tok-secret-42"), std::string::npos);
  EXPECT_NE(c.push().addMessage.find("이벤트"), std::string::npos);
  for (const std::string& line : c.app().log.lines()) EXPECT_EQ(line.find("tok-secret"), std::string::npos) << line;

  ClientFixture g([](ClientSetup& s) { s.device.push_available = false; });
  // No frame is run here: the failed start is already visible when the client has been built.
  Client& without = g.start();
  EXPECT_FALSE(without.push().started());
  EXPECT_NE(without.push().addMessage.find("failed"), std::string::npos);
}

}  // namespace
}  // namespace gostop::client::testing
