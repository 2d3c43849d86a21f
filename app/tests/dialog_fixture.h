// A screen's service set on an in-memory app context, with the app's hooks recorded and frames
// stepped by hand at 35 per second.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/ui/node.h"

namespace gostop::app {

class ScreenFixture {
 public:
  static constexpr double kFrame = 1.0 / 35.0;

  explicit ScreenFixture(const std::string& scene = "Lobby") {
    app.control.disconnect = [this] { calls.push_back("disconnect"); };
    app.control.set_logout = [this] { calls.push_back("logout"); };
    app.control.load_scene = [this](const std::string& name) { calls.push_back("load " + name); };
    app.control.end_app = [this] { calls.push_back("end"); };
    app.control.set_clipboard = [this](const std::string& text) { calls.push_back("clipboard " + text); };
    services = std::make_unique<ScreenServices>(app, ui, scene);
  }

  // Runs whole frames covering `seconds` of game time.
  void frames(double seconds) {
    const auto n = static_cast<int>(seconds * 35.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      now += kFrame;
      services->update(kFrame, kFrame);
    }
  }

  static AppOptions options() {
    AppOptions o;
    o.settings_seed = 7;
    o.log_in_memory = true;
    return o;
  }

  double now = 0;
  platform::RecordingAudioDevice audio{[this] { return now; }};
  AppContext app{audio, [this] { return now; }, options()};
  platform::Node ui{"UI"};
  std::vector<std::string> calls;
  std::unique_ptr<ScreenServices> services;
};

}  // namespace gostop::app
