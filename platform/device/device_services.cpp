/*
 * Answers phone-service requests from the settings, but holds the answers back until deliver().
 * Requests put closures into pending_ and deliver() runs them oldest first, so callbacks run
 * inside deliver() and not inside the request that asked. Web pages skip the queue: open_url()
 * goes straight to the browser launcher, whose ended children deliver() also collects.
 */
#include "platform/device/device_services.h"

#include <algorithm>
#include <charconv>

namespace gostop::platform {
namespace {

PermissionOutcome outcome_of(PermissionAnswer answer) {
  switch (answer) {
    case PermissionAnswer::grant:
      return PermissionOutcome::granted;
    case PermissionAnswer::deny:
      return PermissionOutcome::denied;
    case PermissionAnswer::deny_forever:
      break;
  }
  return PermissionOutcome::denied_dont_ask_again;
}

const char* outcome_text(PermissionOutcome outcome) {
  switch (outcome) {
    case PermissionOutcome::granted:
      return " (granted)";
    case PermissionOutcome::denied:
      return " (denied)";
    case PermissionOutcome::denied_dont_ask_again:
      break;
  }
  return " (denied, do not ask again)";
}

}  // namespace

DeviceServices::DeviceServices(DeviceSettings settings, LogSink log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

void DeviceServices::log(const std::string& line) const {
  if (log_) log_("Device: " + line);
}

std::string DeviceServices::device_id() {
  log("device id asked");
  return settings_.phone ? settings_.device_id : std::string();
}

// Off the phone the request is logged and then dropped: the callback never runs, so a caller must
// not wait for it. On the phone the number is read at delivery, so a change made through
// settings() in between shows up in the answer.
void DeviceServices::request_phone_number(TextCallback callback) {
  log("GetPhoneNumber");
  if (!settings_.phone || !callback) return;
  pending_.push_back([this, callback] { callback(settings_.phone_number); });
}

void DeviceServices::request_account(TextCallback callback) {
  log("getAccount");
  if (!settings_.phone || !callback) return;
  pending_.push_back([this, callback] { callback(settings_.account_email); });
}

bool DeviceServices::has_permission(const std::string& permission) const {
  // Off the phone nothing has to be granted, so every permission counts as held.
  return !settings_.phone || settings_.granted.count(permission) != 0;
}

void DeviceServices::request_permission(const std::string& permission, PermissionCallback callback) {
  permission_requests_.push_back(permission);
  // The outcome is fixed when the request is made, but a grant is stored only at delivery. It is
  // stored before the callback runs, so has_permission() is already true inside it.
  const PermissionOutcome outcome = outcome_of(settings_.answer);
  log("permission asked: " + permission + outcome_text(outcome));
  pending_.push_back([this, permission, outcome, callback] {
    if (outcome == PermissionOutcome::granted) settings_.granted.insert(permission);
    if (callback) callback(outcome);
  });
}

bool DeviceServices::start_push(TextCallback on_token,
                                std::function<void(const std::string&, const std::string&, const std::string&)> on_message) {
  if (!settings_.push_available) {
    log("push service unavailable");
    return false;
  }
  log("push service started");
  on_push_message_ = std::move(on_message);
  if (on_token) pending_.push_back([this, on_token] { on_token(settings_.push_token); });
  return true;
}

void DeviceServices::receive_push(const std::string& sender, const std::string& title, const std::string& body) {
  // The handler is looked up at delivery, so a message received before start_push() still arrives
  // if the service starts before the next deliver(). With no handler by then, the message is
  // dropped.
  pending_.push_back([this, sender, title, body] {
    if (on_push_message_) on_push_message_(sender, title, body);
  });
}

void DeviceServices::open_url(const std::string& url) {
  if (!is_web_url(url)) {
    log("open url refused: not a web address");
    return;
  }
  // Recorded before the browser is tried, so opened_urls() also lists addresses whose browser
  // failed to start.
  opened_urls_.push_back(url);
  log("open url " + url);
  if (settings_.browser_command.empty()) return;
  std::string error;
  if (!browser_.open(settings_.browser_command, url, error)) log("open url failed: " + error);
}

void DeviceServices::vibrate() {
  ++vibrations_;
  log("vibrate");
}

void DeviceServices::deliver() {
  browser_.reap();
  // Answers queued while delivering wait for the next frame, as a phone's callbacks would.
  std::deque<std::function<void()>> now;
  // A callback that makes a new request pushes to pending_, so the deque being walked below does
  // not change under the loop.
  now.swap(pending_);
  for (auto& answer : now) answer();
}

std::optional<int> api_level_from_os(const std::string& description) {
  const auto dash = description.find('-');
  if (dash == std::string::npos || dash + 1 >= description.size()) return std::nullopt;
  const std::string digits = description.substr(dash + 1, 3);
  int level = 0;
  const char* begin = digits.data();
  const char* end = digits.data() + digits.size();
  // Two-digit levels come with a following space or bracket: read the leading digits.
  auto [ptr, ec] = std::from_chars(begin, end, level);
  // from_chars stops at the first character that is not a digit: "30 " gives 30, while "x1" reads
  // nothing and gives nullopt.
  if (ec != std::errc() || ptr == begin) return std::nullopt;
  return level;
}

}  // namespace gostop::platform
