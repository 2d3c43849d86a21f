// Desktop stand-ins of the phone's services: identity, runtime permissions, push, web pages, clipboard
// and vibration. They log what they are asked and answer as the phone would, as configured.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/browser_launcher.h"
#include "platform/device/device_settings.h"

namespace gostop::platform {

enum class PermissionOutcome { granted, denied, denied_dont_ask_again };

// One client's device. Answers that a phone gives later (phone number, account, permission results,
// push events) are queued and handed over by `deliver()`, which the client runs once per frame on the
// main thread. Every request writes a line to the log sink; the push token and clipboard texts are
// never written there.
class DeviceServices {
 public:
  using LogSink = std::function<void(const std::string&)>;
  using TextCallback = std::function<void(const std::string&)>;
  using PermissionCallback = std::function<void(PermissionOutcome)>;

  explicit DeviceServices(DeviceSettings settings = {}, LogSink log = {});

  DeviceSettings& settings() { return settings_; }
  bool is_phone() const { return settings_.phone; }
  const std::string& os_description() const { return settings_.os_description; }

  // The secure device id; empty off the phone.
  std::string device_id();
  // The activity's "GetPhoneNumber" and "getAccount": answered later through the callbacks.
  void request_phone_number(TextCallback callback);
  void request_account(TextCallback callback);

  bool has_permission(const std::string& permission) const;
  // Asks the player; the outcome arrives later. A grant is remembered.
  void request_permission(const std::string& permission, PermissionCallback callback);
  // Every permission asked for, in order (tests).
  const std::vector<std::string>& permission_requests() const { return permission_requests_; }

  // Push: starts the service; false when its dependencies are missing. The token arrives later.
  bool start_push(TextCallback on_token, std::function<void(const std::string& sender, const std::string& title,
                                                            const std::string& body)> on_message);
  // A message arriving from the push service (tests and the developer's tools).
  void receive_push(const std::string& sender, const std::string& title, const std::string& body);

  // Opens a web page: records and logs it, and, with a browser command set, starts the browser on it.
  // Only http and https addresses are opened (others are logged as refused).
  void open_url(const std::string& url);
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  void set_clipboard(const std::string& text) { clipboard_ = text; log("clipboard set"); }
  const std::string& clipboard() const { return clipboard_; }
  void vibrate();
  int vibrations() const { return vibrations_; }

  // Hands over the answers queued so far, oldest first (main thread, once per frame).
  void deliver();
  bool has_pending() const { return !pending_.empty(); }

 private:
  void log(const std::string& line) const;

  DeviceSettings settings_;
  LogSink log_;
  std::deque<std::function<void()>> pending_;
  std::vector<std::string> permission_requests_;
  std::vector<std::string> opened_urls_;
  std::function<void(const std::string&, const std::string&, const std::string&)> on_push_message_;
  std::string clipboard_;
  int vibrations_ = 0;
  BrowserLauncher browser_;
};

// The API level in an operating-system description: the three characters after its first "-" as a
// number ("Android OS 11 / API-30 (RP1A)" gives 30); nullopt when there is none.
std::optional<int> api_level_from_os(const std::string& description);

}  // namespace gostop::platform
