// What the desktop stand-in of the phone reports and how it answers permission requests.
#pragma once

#include <set>
#include <string>

namespace gostop::platform {

// How the stand-in answers a permission request.
enum class PermissionAnswer {
  grant,            // the player allows it
  deny,             // the player refuses it
  deny_forever,     // the player refuses it and asks not to be asked again
};

// The stand-in's configuration. By default it is a desktop: no phone identity, no runtime permissions,
// an available push service. Tests (and a developer) make it behave like a phone by filling these.
struct DeviceSettings {
  bool phone = false;                  // behaves as the phone's operating system
  std::string os_description = "Desktop";  // e.g. "Android OS 11 / API-30 (RP1A)"
  std::string device_id;               // the secure device id the phone reports
  std::string phone_number;            // as the phone reports it (e.g. "+821012345678")
  std::string account_email;           // the phone's account e-mail
  std::set<std::string> granted;       // permissions already granted
  PermissionAnswer answer = PermissionAnswer::grant;
  bool push_available = true;          // the push service's dependencies are present
  std::string push_token = "desktop-push-token";
  // The program that opens a web page in the desktop's browser ("xdg-open" in the window); empty:
  // pages are only recorded and logged (tests, headless runs).
  std::string browser_command;
};

}  // namespace gostop::platform
