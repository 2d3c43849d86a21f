// The device stand-in: desktop and phone identity, permission answers, push events, logging.
#include <gtest/gtest.h>

#include "platform/device/device_services.h"

namespace gostop::platform {
namespace {

// A phone with an identity but no permission granted yet. The answer to requests and the push
// service keep their defaults, grant and available, unless a test changes them.
DeviceSettings phone() {
  DeviceSettings s;
  s.phone = true;
  s.os_description = "Android OS 11 / API-30 (RP1A)";
  s.device_id = "a1b2c3";
  s.phone_number = "+821012345678";
  s.account_email = "me@example.com";
  return s;
}

TEST(DeviceServices, DesktopHasNoIdentityAndEveryPermission) {
  DeviceServices device;
  EXPECT_EQ(device.device_id(), "");
  bool answered = false;
  device.request_phone_number([&](const std::string&) { answered = true; });
  // Delivering first shows that the callback is dropped for good and not merely late.
  device.deliver();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(device.has_permission("android.permission.READ_PHONE_STATE"));
}

TEST(DeviceServices, PhoneAnswersLaterOnTheMainThread) {
  DeviceServices device(phone());
  std::string number, email;
  device.request_phone_number([&](const std::string& v) { number = v; });
  device.request_account([&](const std::string& v) { email = v; });
  // Nothing may arrive before deliver(), even though the settings already hold the number.
  EXPECT_EQ(number, "");
  device.deliver();
  EXPECT_EQ(number, "+821012345678");
  EXPECT_EQ(email, "me@example.com");
  EXPECT_EQ(device.device_id(), "a1b2c3");
}

TEST(DeviceServices, PermissionAnswersAsConfiguredAndRemembersGrants) {
  struct Case {
    PermissionAnswer answer;
    PermissionOutcome outcome;
    bool granted_after;
    const char* line;
  };
  // Each answer gets a device of its own, since a remembered grant would otherwise make the
  // has_permission() check before the next request fail.
  for (const Case& c :
       {Case{PermissionAnswer::grant, PermissionOutcome::granted, true, " (granted)"},
        Case{PermissionAnswer::deny, PermissionOutcome::denied, false, " (denied)"},
        Case{PermissionAnswer::deny_forever, PermissionOutcome::denied_dont_ask_again, false,
             " (denied, do not ask again)"}}) {
    DeviceSettings s = phone();
    s.answer = c.answer;
    std::vector<std::string> lines;
    DeviceServices device(s, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(device.has_permission("android.permission.INTERNET"));
    std::optional<PermissionOutcome> got;
    device.request_permission("android.permission.INTERNET", [&](PermissionOutcome o) { got = o; });
    device.deliver();
    // Stops the test if the callback never ran, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.outcome);
    EXPECT_EQ(device.has_permission("android.permission.INTERNET"), c.granted_after);
    ASSERT_FALSE(lines.empty());
    // The request is logged when it is made, with its outcome already in the line, so it is the
    // first line in the sink.
    EXPECT_EQ(lines.front(), std::string("Device: permission asked: android.permission.INTERNET") + c.line);
  }
}

TEST(DeviceServices, PushDeliversTokenAndMessagesWithoutLoggingTheToken) {
  DeviceSettings s = phone();
  s.push_token = "secret-token-123";
  std::vector<std::string> lines;
  DeviceServices device(s, [&](const std::string& l) { lines.push_back(l); });
  std::string token, got;
  ASSERT_TRUE(device.start_push([&](const std::string& t) { token = t; },
                                [&](const std::string& from, const std::string& title, const std::string& body) {
                                  got = from + "/" + title + "/" + body;
                                }));
  // The token was queued by start_push() and the message is queued behind it, so one deliver()
  // hands over both, token first.
  device.receive_push("server", "제목", "내용");
  device.deliver();
  EXPECT_EQ(token, "secret-token-123");
  EXPECT_EQ(got, "server/제목/내용");
  for (const auto& l : lines) EXPECT_EQ(l.find("secret-token"), std::string::npos) << l;

  // The first device holds its own copy of the settings, so this change reaches only the device
  // built next. That one refuses before it touches either callback, so empty ones will do.
  s.push_available = false;
  DeviceServices without(s);
  EXPECT_FALSE(without.start_push({}, {}));
}

// The failing inputs cover three ways to have no level: no dash at all, a dash as the last
// character, and a dash followed by something other than a digit.
TEST(ApiLevel, ReadsTheThreeCharactersAfterTheFirstDash) {
  EXPECT_EQ(api_level_from_os("Android OS 11 / API-30 (RP1A)"), 30);
  EXPECT_EQ(api_level_from_os("Android OS 9 / API-28 (PQ3A)"), 28);
  EXPECT_EQ(api_level_from_os("Desktop"), std::nullopt);
  EXPECT_EQ(api_level_from_os("API-"), std::nullopt);
  EXPECT_EQ(api_level_from_os("API-x1"), std::nullopt);
}

}  // namespace
}  // namespace gostop::platform
