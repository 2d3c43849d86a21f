// The push-message receiver: kept for the whole run, it records push events in a diagnostic text.
#pragma once

#include <string>

#include "app/log/debug_log.h"
#include "platform/device/device_services.h"

namespace gostop::account {

// PushReceiver: subscribes to the push service's token and message events when created. `addMessage`
// gets a line per event (the token included, in memory only); the debug log gets the service's start
// or failure, never the token. Nothing is sent to the main server.
class PushReceiver {
 public:
  PushReceiver(platform::DeviceServices& device, app::DebugLog& log);

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender, const std::string& title, const std::string& body);

  std::string addMessage;
  bool started() const { return started_; }

 private:
  app::DebugLog& log_;
  bool started_ = false;
};

}  // namespace gostop::account
