// One running client: the runtime, the app frame, the connection and the scenes. Nothing of a client
// lives outside this object, so two clients run side by side in one process (tests play them against
// each other).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "account/account_context.h"
#include "account/account_replies.h"
#include "account/device/push_receiver.h"
#include "app/app_context.h"
#include "app/scenes/scene_fader.h"
#include "app/scenes/scene_flow.h"
#include "app/scenes/screen_manager.h"
#include "app/scenes/warning_scene.h"
#include "app/screen_services.h"
#include "client/client_options.h"
#include "client/scripted_player.h"
#include "lobby/lobby_context.h"
#include "lobby/lobby_replies.h"
#include "lobby/myinfo/myinfo_replies.h"
#include "lobby/shop/shop_replies.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/device/device_services.h"
#include "platform/device/store_purchaser.h"
#include "platform/http/http_get.h"
#include "platform/runtime/runtime.h"
#include "table/flow/install_match_flow.h"

namespace gostop::client {

// Settings of a client beyond its command line (tests set them; the program uses the defaults).
struct ClientSetup {
  platform::DeviceSettings device;
  app::WarningSettings warning;
  account::AccountSettings account;   // verify address and year: the command line and the system calendar
  bool use_system_year = true;        // false: keep account.current_year as given
  std::optional<std::int32_t> settings_seed;
  bool log_in_memory = false;
  // The sound device; null: the client's own recording device (tests and headless runs).
  platform::AudioDevice* audio_device = nullptr;
  // Whether the recording device keeps every call (tests read them) or only the last (long runs).
  bool record_audio = true;
  // Called with each line the scripted player reports (the program prints them).
  std::function<void(const std::string&)> report;
};

class Client {
 public:
  // The scenes of the client; every change of scene goes through "Loading".
  static constexpr const char* kLogin = "Login";
  static constexpr const char* kLobby = "Lobby";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kLoading = "Loading";
  // Where the store stand-in listens unless --store says otherwise.
  static constexpr int kStorePort = 5228;

  // Builds everything and queues the first scene, "Login". Throws std::runtime_error when the log
  // file cannot be opened.
  explicit Client(const ClientOptions& options, ClientSetup setup = {});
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
  platform::DeviceServices& device() { return *device_; }
  account::AccountContext& account() { return *account_; }
  lobby::LobbyContext& lobby() { return *lobby_; }
  platform::StorePurchaser& store() { return *store_; }
  const shop::Catalogue& catalogue() const { return catalogue_; }
  app::SceneFlow& flow() { return *flow_; }
  app::cSceneManager& fader() { return *fader_; }
  app::cScreenManager& screen_manager() { return *screen_manager_; }
  account::PushReceiver& push() { return *push_; }
  // The match flow: room entry, the game scenes' match controllers and their reply handlers.
  table::flow::MatchFlow& match() { return match_->flow(); }
  table::flow::MatchRequests& match_requests() { return match_->requests(); }
  // The scripted player of --id / --auto-login runs; null otherwise.
  ScriptedPlayer* scripted() { return scripted_.get(); }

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
  ClientSetup setup_;
  platform::Runtime runtime_;
  platform::RecordingAudioDevice audio_;
  std::string storage_problem_;
  std::unique_ptr<app::AppContext> app_;
  std::unique_ptr<net::MAINSOCKET> socket_;
  std::unique_ptr<net::cSocketProcess> protocol_;
  std::unique_ptr<platform::DeviceServices> device_;
  std::unique_ptr<app::SceneFlow> flow_;
  std::unique_ptr<app::cSceneManager> fader_;
  std::unique_ptr<app::cScreenManager> screen_manager_;
  std::unique_ptr<platform::HttpClient> verify_http_;
  std::unique_ptr<account::AccountContext> account_;
  std::unique_ptr<account::AccountReplies> account_replies_;
  std::unique_ptr<lobby::LobbyContext> lobby_;
  std::unique_ptr<lobby::LobbyReplies> lobby_replies_;
  std::unique_ptr<lobby::myinfo::MyInfoReplies> myinfo_replies_;
  shop::Catalogue catalogue_;
  std::unique_ptr<platform::HttpClient> store_http_;
  std::unique_ptr<platform::StorePurchaser> store_;
  std::unique_ptr<lobby::ShopReplies> shop_replies_;
  platform::UpdateHooks::Registration store_hook_;
  std::unique_ptr<account::PushReceiver> push_;
  std::unique_ptr<table::flow::InstalledMatchFlow> match_;
  std::unique_ptr<ScriptedPlayer> scripted_;
  platform::UpdateHooks::Registration device_hook_;
  platform::UpdateHooks::Registration scripted_hook_;
  bool quitting_ = false;
};

}  // namespace gostop::client
