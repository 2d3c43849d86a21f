// A headless client on a temporary data folder, pointed at a scripted peer, driven by the manual clock.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "client/client.h"
#include "client/tests/scripted_peer.h"

namespace gostop::client::testing {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "gostop-a8-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The answers of a well-behaved server for the login path; tests replace the ones they study.
inline void script_happy_server(ScriptedPeer& peer, std::int64_t unique_id = 77) {
  const std::string port = std::to_string(peer.port());
  peer.reply("001000", 0, "2001|127.0.0.1|" + port + "|");
  peer.reply("100000", 0, std::to_string(unique_id) + "|");
  peer.reply("100100", 0, "1|");
}

class ClientFixture {
 public:
  explicit ClientFixture(std::function<void(ClientSetup&)> adjust = {}) {
    setup.log_in_memory = true;
    setup.settings_seed = 7;
    setup.warning.fTimer = 3.0;
    setup.use_system_year = false;
    setup.account.current_year = [] { return 2021; };
    if (adjust) adjust(setup);
  }

  ClientOptions options() const {
    ClientOptions o;
    o.headless = true;
    o.data_dir = dir.path / "data";
    o.gateway = Endpoint{"127.0.0.1", peer.port()};
    return o;
  }

  Client& start() {
    client = std::make_unique<Client>(options(), setup);
    return *client;
  }

  // Runs frames (two at a time, with a short real pause for the network) until `done` holds or about
  // `wall_seconds` of real time have passed.
  bool pump(const std::function<bool()>& done, double wall_seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      client->runtime().advance_frames(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Runs frames until the peer has seen `n` requests of `code`.
  bool pump_until_sent(const std::string& code, std::size_t n = 1) {
    return pump([&] { return peer.count(code) >= n; });
  }
  bool pump_until_scene(const std::string& scene) {
    return pump([&] { return client->runtime().scenes().current_name() == scene && client->screen() != nullptr; });
  }
  // Lets replies already on their way arrive and be handled.
  void settle(int frames = 20) {
    for (int i = 0; i < frames; ++i) {
      client->runtime().advance_frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  app::ScreenServices& screen() { return *client->screen(); }
  // The login screen; throws (failing the test with the client's debug lines) when it is not shown.
  account::LoginScreen& login() {
    if (client->account().g_Instance == nullptr) {
      std::string lines = "no login screen in scene '" + client->runtime().scenes().current_name() + "':";
      for (const std::string& line : client->app().log.lines()) lines += "\n  " + line;
      throw std::logic_error(lines);
    }
    return *client->account().g_Instance;
  }
  std::string message() { return client->screen()->msg.is_open() ? client->screen()->msg.lb_Msg.text() : std::string(); }

  TempFolder dir;
  ScriptedPeer peer;
  ClientSetup setup;
  std::unique_ptr<Client> client;
};

}  // namespace gostop::client::testing
