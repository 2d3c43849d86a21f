// Web pages handed to the desktop's browser: only web addresses, started without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/device/browser_launcher.h"
#include "platform/device/device_services.h"

namespace gostop::platform {
namespace {

TEST(BrowserLauncher, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://gostop.example.com/find/password", true},
      {"http://127.0.0.1:8080/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https:///etc", false},
      {"https://a.example/x y", false},
      {"https://a.example/$(reboot)'", false},
      {"https://a.example/\nline", false},
      {"HTTPS://upper.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_web_url(c.url), c.web) << c.url;
}

TEST(BrowserLauncher, StartsTheProgramWithTheAddressAsOneArgumentAndReapsIt) {
  BrowserLauncher launcher;
  std::string error;
  // "true" ignores its argument and ends at once: the address with shell characters never reaches a shell.
  ASSERT_TRUE(launcher.open("true", "https://a.example/?q=1;touch%20x&r=$HOME", error)) << error;
  // reap() does not wait, so the test polls for the child's end, giving up after 200 rounds of 10
  // ms, about 2 s.
  for (int i = 0; i < 200 && launcher.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    launcher.reap();
  }
  EXPECT_EQ(launcher.running(), 0u);
  // The two refusals have different causes: here the address passes and the program cannot be
  // started, while the last call names a program that exists and fails on the address.
  EXPECT_FALSE(launcher.open("gostop-no-such-browser", "https://a.example", error));
  EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
  EXPECT_FALSE(launcher.open("true", "file:///etc/passwd", error));
}

TEST(BrowserLauncher, DeviceServicesRecordOnlyWebAddresses) {
  std::vector<std::string> lines;
  // Default settings have no browser command, so open_url() records and logs the page without
  // starting a process.
  DeviceServices device({}, [&](const std::string& line) { lines.push_back(line); });
  device.open_url("https://gostop.example.com/find/password");
  device.open_url("file:///etc/passwd");
  EXPECT_EQ(device.opened_urls(), std::vector<std::string>{"https://gostop.example.com/find/password"});
  EXPECT_EQ(lines.back(), "Device: open url refused: not a web address");
}

}  // namespace
}  // namespace gostop::platform
