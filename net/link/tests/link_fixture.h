// One client's connection and protocol handler on an in-memory app context, with a runtime whose
// scenes "Login" and "Lobby" exist and a screen service set for the scene under test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/dialogs/connection_lost_notice.h"
#include "app/dialogs/reply_start_notice.h"
#include "app/screen_services.h"
#include "net/codec/byte_buffer.h"
#include "net/codec/wire.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"

namespace gostop::net {

// What a reply handler received.
struct Received {
  std::string code;
  std::int32_t result;
  std::int32_t count;
  std::vector<std::string> fields;
  std::size_t payload_bytes;
};

class LinkFixture {
 public:
  explicit LinkFixture(const std::string& scene = "Lobby") {
    runtime.scenes().register_scene("Login", [](platform::Scene&) {});
    runtime.scenes().register_scene("Lobby", [](platform::Scene&) {});
    runtime.scenes().register_scene("Game", [](platform::Scene&) {});
    go_to(scene);
    // As the client wires it: the app's dialog answers the link's connection-lost report.
    process.set_connection_lost_handler(app::connection_lost_notice(runtime.scenes(), [this] { return screen.get(); }));
  }

  static app::AppOptions options() {
    app::AppOptions o;
    o.settings_seed = 7;
    o.log_in_memory = true;
    return o;
  }

  // Loads `scene` and gives it a fresh screen service set.
  void go_to(const std::string& scene) {
    screen.reset();
    runtime.scenes().load_scene(scene);
    runtime.scenes().apply_pending();
    screen = std::make_unique<app::ScreenServices>(app, ui, scene);
  }

  // A handler for `code` that records what it got, reading the payload as text fields (once per code).
  void record(const std::string& code) {
    if (process.has_handler(code)) return;  // a second registration would throw
    process.register_handler(code, [this, code](std::int32_t result, std::int32_t count, ByteBuffer& buffer) {
      const auto bytes = static_cast<std::size_t>(buffer.GetDataSize());
      received.push_back({code, result, count, process.read_fields(buffer), bytes});
    });
  }

  // Receives one whole frame (as the TCP client would report it: without "<End>", at the marker).
  void receive(const Bytes& frame) {
    socket.receive_piece(std::span(frame).first(frame.size() - kTerminator.size()), true);
  }

  std::vector<std::string> log_lines() const { return app.log.lines(); }
  bool logged(std::string_view line) const { return app.log.contains(line); }

  double now = 0;
  platform::RecordingAudioDevice audio{[this] { return now; }};
  app::AppContext app{audio, [this] { return now; }, options()};
  platform::Runtime runtime{[](const std::string&) {}};
  platform::Node ui{"UI"};
  std::unique_ptr<app::ScreenServices> screen;
  MAINSOCKET socket{app.log};
  cSocketProcess process{socket, app, app::reply_start_notice([this] { return screen.get(); })};
  std::vector<Received> received;
};

}  // namespace gostop::net
