// The login and lobby scenes built headless on one runtime with a manual clock, with the contexts a
// client gives them, and no server: the gateway is taken as known, so nothing is dialled.
#pragma once

#include <memory>
#include <string>

#include "account/account_context.h"
#include "account/login_screen.h"
#include "app/app_context.h"
#include "app/dialogs/reply_start_notice.h"
#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/lobby_screen.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/device/device_services.h"
#include "platform/http/http_get.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"

namespace gostop::lobby::testing {

class ScreensFixture {
 public:
  ScreensFixture()
      : audio_([this] { return runtime.game_clock().time(); }),
        app_(std::make_unique<app::AppContext>(audio_, [this] { return runtime.game_clock().time(); }, options())),
        socket_(app_->log),
        protocol_(socket_, *app_, app::reply_start_notice([this] { return app::current_screen_services(runtime); })),
        device_(platform::DeviceSettings{}, [](const std::string&) {}),
        http_("127.0.0.1", 1),
        account_{*app_, socket_, protocol_, device_, http_, {}, {}, {}, nullptr},
        lobby_{*app_, socket_, protocol_, {}, 0, nullptr, &device_, [] { return LocalTime{2026, 12, 25, 21, 5}; }} {
    app_->attach(runtime);
    catalogue_ = shop::load_catalogue(GOSTOP_ASSET_DIR "/shop/catalogue.json");
    lobby_.catalogue = &catalogue_;
    account_.settings.current_year = [] { return 2026; };
    // The main server is known, so the login screen asks no gateway.
    app_->globals.m_MainIP = "127.0.0.1";
    app_->globals.m_MainPort = 1;
    account_.strPhoneID = "a1b2c3d4e5f60718";
    runtime.scenes().register_scene("Login", [this](platform::Scene& scene) {
      app::add_screen_services(*app_, scene);
      auto& login = scene.emplace<account::LoginScreen>(account_, scene, *app::current_screen_services(runtime),
                                                        app::WarningSettings{});
      scene.on_enter([&login] { login.Start(); });
    });
    runtime.scenes().register_scene("Lobby", [this](platform::Scene& scene) {
      app::add_screen_services(*app_, scene);
      auto& lobby = scene.emplace<LobbyScreen>(lobby_, scene, *app::current_screen_services(runtime));
      scene.on_enter([&lobby] { lobby.Start(); });
    });
  }
  ~ScreensFixture() { runtime.scenes().shutdown(); }

  // Shows a scene and lets its opening (the warning's fade on the login screen) run out.
  void show(const std::string& scene, double seconds = 6) {
    runtime.scenes().load_scene(scene);
    runtime.advance(seconds);
  }
  account::LoginScreen& login() { return *account_.g_Instance; }
  LobbyScreen& lobby() { return *lobby_.g_Instance; }
  app::AppContext& app() { return *app_; }

  platform::Runtime runtime;

 private:
  static app::AppOptions options() {
    app::AppOptions o;
    o.settings_seed = 11;
    o.log_in_memory = true;
    return o;
  }

  platform::RecordingAudioDevice audio_;
  std::unique_ptr<app::AppContext> app_;
  net::MAINSOCKET socket_;
  net::cSocketProcess protocol_;
  platform::DeviceServices device_;
  platform::HttpClient http_;
  shop::Catalogue catalogue_;
  account::AccountContext account_;
  LobbyContext lobby_;
};

}  // namespace gostop::lobby::testing
