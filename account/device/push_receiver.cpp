/*
 * Turns push events into readable lines: the constructor hands two callbacks to the push service,
 * and each token or message that arrives is appended to addMessage, which is not trimmed here. The
 * result of the start is kept in started_ and noted in the same text.
 */
#include "account/device/push_receiver.h"

namespace gostop::account {

PushReceiver::PushReceiver(platform::DeviceServices& device, app::DebugLog& log) : log_(log) {
  // Both callbacks capture `this`, so the receiver must stay at its address while the service can
  // call them. An event during start_push finds addMessage already built, since members are
  // initialised before the constructor body.
  started_ = device.start_push([this](const std::string& token) { OnTokenReceived(token); },
                               [this](const std::string& sender, const std::string& title, const std::string& body) {
                                 OnMessageReceived(sender, title, body);
                               });
  if (started_) {
    addMessage += "Push service started\n";
  } else {
    log_.line("Push service could not start: its dependencies are missing");
    addMessage += "Push service failed to start\n";
  }
}

void PushReceiver::OnTokenReceived(const std::string& token) { addMessage += "Received Registration Token: " + token + "\n"; }

void PushReceiver::OnMessageReceived(const std::string& sender, const std::string& title, const std::string& body) {
  addMessage += "Received a new message from: " + sender + " / " + title + " / " + body + "\n";
}

}  // namespace gostop::account
