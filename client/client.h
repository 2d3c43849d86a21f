// One running client: the runtime, the app frame, the connection and the scenes. Nothing of a client
// lives outside this object, so two clients run side by side in one process (tests play them against
// each other).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "client/client_options.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"

namespace gostop::client {

class Client {
 public:
  // The scenes of the client; every change of scene goes through "Loading".
  static constexpr const char* kLogin = "Login";
  static constexpr const char* kLobby = "Lobby";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kLoading = "Loading";

  // Builds everything and queues the first scene, "Login". Throws std::runtime_error when the log
  // file cannot be opened.
  explicit Client(const ClientOptions& options);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  platform::Runtime& runtime() { return runtime_; }
  app::AppContext& app() { return *app_; }
  platform::RecordingAudioDevice& audio() { return audio_; }
  // The main-server connection and the protocol handler (the features register their reply handlers
  // on it by command code).
  net::MAINSOCKET& socket() { return *socket_; }
  net::cSocketProcess& protocol() { return *protocol_; }

  // The service objects (overlay, dialogs, dialog stack) of the current scene; null in "Loading".
  app::ScreenServices* screen();

  // Manual clock: runs the frames of `seconds` at once (tests).
  void advance(double seconds) { runtime_.advance(seconds); }
  // Real time: runs frames at 35 per second until quit() or, when given, `seconds` have passed.
  void run(std::optional<double> seconds);
  // Ends run() before its next frame (the quit path of the dialogs, a signal).
  void quit();
  bool quitting() const { return quitting_; }

  // Why the settings live in memory only, when the data directory could not be used; else empty.
  const std::string& storage_problem() const { return storage_problem_; }

 private:
  void register_scenes();
  void build_screen_scene(platform::Scene& scene);

  ClientOptions options_;
  platform::Runtime runtime_;
  platform::RecordingAudioDevice audio_;
  std::string storage_problem_;
  std::unique_ptr<app::AppContext> app_;
  std::unique_ptr<net::MAINSOCKET> socket_;
  std::unique_ptr<net::cSocketProcess> protocol_;
  bool quitting_ = false;
};

}  // namespace gostop::client
