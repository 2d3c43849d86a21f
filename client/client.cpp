/*
 * Assembles a whole client in its constructor, in dependency order: app frame, connection,
 * protocol handler, device services, then the account, lobby, shop and match parts that refer to
 * them. Scene builders are registered last and the login scene is queued, so the builders find
 * those parts ready. While frames run, hooks deliver device events, poll the store and drive the
 * scripted player. Reply handlers receive a function that looks up the current screen, because the
 * screen changes with the scene. The destructor closes the scenes first, then releases the hooks
 * and tells the protocol handler that the application is quitting.
 */
#include "client/client.h"

#include <chrono>
#include <ctime>

#include "account/login_screen.h"
#include "app/dialogs/connection_lost_notice.h"
#include "app/dialogs/reply_start_notice.h"
#include "app/scenes/loading_scene_manager.h"
#include "lobby/lobby_screen.h"
#include "platform/runtime/scene.h"
#include "platform/storage/data_dir.h"

namespace gostop::client {

namespace {

// Collects what must be known before the app frame is built. An unusable data directory is not
// fatal: data_dir stays unset and the reason goes into storage_problem, since there is no log yet
// to write it to.
app::AppOptions app_options(const ClientOptions& options, const ClientSetup& setup, std::string& storage_problem) {
  app::AppOptions app;
  app.log_file = options.log_file;
  app.settings_seed = setup.settings_seed;
  app.log_in_memory = setup.log_in_memory;
  if (options.gateway) app.globals.gateway_host = options.gateway->host;
  platform::DataDir dir = platform::open_data_dir(options.data_dir);
  if (dir.ok()) {
    app.data_dir = dir.path;
  } else {
    storage_problem = "settings are kept in memory only: " + dir.error;
  }
  return app;
}

// The calendar year of today: the one place the client asks the system calendar (the adult check of a
// birth year needs the real date, not the game clock).
int system_year() {
  // Flooring the clock to whole days gives the day count that year_month_day converts to a date.
  // The count is in UTC, whereas local_time_now below uses the local time zone.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

// The local date and time now: the one place the lobby's wall clock comes from (the alarm
// confirmations are stamped with it).
lobby::LocalTime local_time_now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes year
  // 2025, month 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace

// The order of the steps below matters, because later objects are built from references to earlier
// ones. The callbacks capture this and reach members when they are called, so a Client must stay
// at one address; its copy operations are deleted.
Client::Client(const ClientOptions& options, ClientSetup setup)
    : options_(options),
      setup_(std::move(setup)),
      audio_([this] { return runtime_.game_clock().time(); }) {
  audio_.keep_calls(setup_.record_audio);
  // app_options fills storage_problem_ while the arguments are evaluated, so the message can only
  // be logged after this statement, once app_->log exists. The clock function reads runtime_,
  // which is declared before both audio_ and app_ and so outlives them.
  app_ = std::make_unique<app::AppContext>(setup_.audio_device ? *setup_.audio_device : audio_, [this] { return runtime_.game_clock().time(); },
                                           app_options(options_, setup_, storage_problem_));
  if (!storage_problem_.empty()) app_->log.line(storage_problem_);
  // Only the gateway's host travels through app_options; the port is set here, on the finished app
  // frame. Without the option both keep their defaults.
  if (options_.gateway) app_->globals.m_GateWayPort = options_.gateway->port;
  app_->attach(runtime_);
  flow_ = std::make_unique<app::SceneFlow>(runtime_.scenes());
  app_->control.load_scene = [this](const std::string& scene) { flow_->LoadScene(scene); };
  app_->control.end_app = [this] { quit(); };
  socket_ = std::make_unique<net::MAINSOCKET>(app_->log);
  platform::TcpClient::TlsSettings tls;
  // Any text other than "on" or "off" selects automatic. The command line admits only one more
  // value, "auto", but options filled in by code are not checked here.
  tls.mode = options_.tls == "on"    ? platform::TcpClient::TlsSettings::Mode::on
             : options_.tls == "off" ? platform::TcpClient::TlsSettings::Mode::off
                                     : platform::TcpClient::TlsSettings::Mode::automatic;
  if (options_.tls_authority) tls.authority_file = options_.tls_authority->string();
  socket_->set_tls(std::move(tls));
  // The screen is passed as a function, not a pointer: at this point no scene has been loaded, and
  // later the answer differs from scene to scene.
  protocol_ = std::make_unique<net::cSocketProcess>(*socket_, *app_, app::reply_start_notice([this] { return screen(); }));
  protocol_->set_connection_lost_handler(app::connection_lost_notice(runtime_.scenes(), [this] { return screen(); }));
  socket_->attach(runtime_);
  protocol_->attach(runtime_);

  device_ = std::make_unique<platform::DeviceServices>(setup_.device, [this](const std::string& line) {
    app_->log.line(line);
  });
  app_->control.set_clipboard = [this](const std::string& text) { device_->set_clipboard(text); };
  device_hook_ = runtime_.hooks().add(-400, [this] { device_->deliver(); });
  fader_ = std::make_unique<app::cSceneManager>(runtime_);
  screen_manager_ = std::make_unique<app::cScreenManager>(app::ScreenPlatform::desktop, app_->log);

  account::AccountSettings account_settings = setup_.account;
  if (options_.verify) {
    account_settings.verify_host = options_.verify->host;
    account_settings.verify_port = options_.verify->port;
  }
  // The given year function survives only when use_system_year is false and a function was
  // actually supplied. With use_system_year false but no function, the system year is still used,
  // so current_year is set in every case.
  if (setup_.use_system_year || !account_settings.current_year) account_settings.current_year = system_year;
  verify_http_ = std::make_unique<platform::HttpClient>(account_settings.verify_host, account_settings.verify_port,
                                                        account_settings.verify_timeout);
  // The initialiser is positional: its values must follow the order of the fields in
  // AccountContext, so a field added in the middle there has to be added here too. The same holds
  // for LobbyContext below.
  account_ = std::make_unique<account::AccountContext>(
      account::AccountContext{*app_, *socket_, *protocol_, *device_, *verify_http_, account_settings, {}, {}, nullptr});
  account_replies_ = std::make_unique<account::AccountReplies>(
      *account_, [this] { return screen(); }, [this] { return runtime_.scenes().current_name(); });
  lobby_ = std::make_unique<lobby::LobbyContext>(
      lobby::LobbyContext{*app_, *socket_, *protocol_, {}, 0, nullptr, device_.get(), local_time_now});
  lobby_replies_ = std::make_unique<lobby::LobbyReplies>(*lobby_, [this] { return screen(); });
  myinfo_replies_ = std::make_unique<lobby::myinfo::MyInfoReplies>(*lobby_, [this] { return screen(); });
  // The shop: the catalogue the server charges by (a missing or broken file leaves the shop empty and
  // says why in the debug log) and the store, asked on the main thread once per frame.
  const std::filesystem::path catalogue_path =
      options_.catalogue ? *options_.catalogue : std::filesystem::path(GOSTOP_ASSET_DIR) / "shop" / "catalogue.json";
  try {
    // When loading throws, the assignment does not take place, so catalogue_ keeps its
    // default-constructed state and start-up goes on.
    catalogue_ = shop::load_catalogue(catalogue_path.string());
  } catch (const std::exception& e) {
    app_->log.line(std::string("Shop: no catalogue: ") + e.what());
  }
  const Endpoint store_at = options_.store ? *options_.store : Endpoint{"127.0.0.1", kStorePort};
  store_http_ = std::make_unique<platform::HttpClient>(store_at.host, store_at.port);
  store_ = std::make_unique<platform::StorePurchaser>(*store_http_);
  store_hook_ = runtime_.hooks().add(-390, [this] { store_->poll(); });
  // The lobby context is built before the catalogue and the store exist, so both pointers are
  // filled in here, ahead of the shop reply handler that is given the context.
  lobby_->catalogue = &catalogue_;
  lobby_->store = store_.get();
  shop_replies_ = std::make_unique<lobby::ShopReplies>(*lobby_, [this] { return screen(); });
  push_ = std::make_unique<account::PushReceiver>(*device_, app_->log);
  match_ = table::flow::install_match_flow(*app_, runtime_, *socket_, *protocol_, [this] { return screen(); });
  // A room entry a play limit refuses: the lobby's limit message, which names the limit's last day.
  match_->flow().on_limit_refusal = [this](int result, const std::string& date) {
    // A refusal that arrives while there is no lobby instance is dropped without a message.
    if (lobby_->g_Instance != nullptr) lobby_->g_Instance->limit_msg.Show(result, date);
  };
  lobby_->hooks.on_rank_in_game.push_back([this](std::int64_t user, std::int64_t grade) {
    // The grade is passed on only while a game manager exists; outside a match there is nothing to
    // update.
    if (table::flow::GameManager* gm = match_->flow().g_Instance) gm->SetGrade(user, grade);
  });
  if (options_.auto_mode) {
    match_->flow().observers.started = [](table::flow::GameManager& gm) {
      // The flag is tested first, so a game that already starts in auto mode is left as it is.
      if (!gm.table().main.bMyAutoMode) gm.OnAutoMode();
    };
  }

  if (options_.auto_login) app_->config.setInt(app::CONFIGIDX::AUTO_LOGIN, 0);
  // With auto_login alone, script.id and script.pwd stay empty. With neither option no player is
  // created and scripted() returns null.
  if (options_.id || options_.auto_login) {
    ScriptedPlayer::Script script;
    script.id = options_.id;
    script.pwd = options_.pwd;
    script.register_first = options_.register_first;
    scripted_ = std::make_unique<ScriptedPlayer>(script, [this](const std::string& line) {
      app_->log.line("Scripted player: " + line);
      if (setup_.report) setup_.report(line);
    });
    lobby_->hooks.on_money.push_back([this](std::int64_t money, std::int32_t) { scripted_->on_money(money); });
    lobby_->hooks.on_record.push_back(
        [this](const std::string& wins, const std::string& losses) { scripted_->on_record(wins, losses); });
    scripted_hook_ = runtime_.hooks().add(500, [this] {
      // The player is handed the scene name, the login instance and the screen anew on each call,
      // as all three can change between frames. The screen is null in "Loading".
      scripted_->update(runtime_.scenes().current_name(), account_->g_Instance, screen());
    });
  }
  // Registration comes before the load request, which names a scene by its key, and after all the
  // objects above, which the builders dereference without checking.
  register_scenes();
  runtime_.scenes().load_scene(kLogin);
}

Client::~Client() {
  // The scenes hold references into the app frame and the protocol handler: close them while those
  // still exist, then leave the server before the connection goes.
  runtime_.scenes().shutdown();
  // These registrations are released while scripted_, device_ and store_, which their callbacks
  // dereference, still exist.
  scripted_hook_.reset();
  device_hook_.reset();
  store_hook_.reset();
  // The protocol handler can still use its connection here. The members are destroyed only after
  // this body, in reverse order of declaration, so protocol_ goes before socket_ and both go
  // before app_.
  protocol_->OnApplicationQuit();
}

app::ScreenServices* Client::screen() {
  return app::current_screen_services(runtime_);
}

// Each builder fills its scene when that scene is loaded. For the login and lobby screens, Start
// is left to the enter callback, so it runs on a finished scene.
void Client::register_scenes() {
  runtime_.scenes().register_scene(kLogin, [this](platform::Scene& scene) {
    // Must come first: it adds the services that *screen() then hands to the login screen. The
    // lobby and game builders depend on the same order.
    build_screen_scene(scene);
    auto& login = scene.emplace<account::LoginScreen>(*account_, scene, *screen(), setup_.warning);
    // login is itself a reference, so the capture refers to the screen object held by the scene
    // and remains valid after this builder returns.
    scene.on_enter([&login] { login.Start(); });
  });
  runtime_.scenes().register_scene(kLobby, [this](platform::Scene& scene) {
    build_screen_scene(scene);
    auto& lobby = scene.emplace<lobby::LobbyScreen>(*lobby_, scene, *screen());
    scene.on_enter([&lobby] { lobby.Start(); });
  });
  runtime_.scenes().register_scene(kGame, [this](platform::Scene& scene) {
    build_screen_scene(scene);
    match_->flow().build_game_scene(scene, *screen());
  });
  // This scene skips build_screen_scene, so it gets no screen services, and the screen manager and
  // the fader are not notified.
  runtime_.scenes().register_scene(kLoading, [this](platform::Scene& scene) {
    scene.emplace<app::LoadingSceneManager>(scene, *flow_, app_->log);
  });
}

void Client::build_screen_scene(platform::Scene& scene) {
  app::ScreenServices& services = app::add_screen_services(*app_, scene);
  // The overlay's cancel button: a waiting room entry is cancelled at the server (its answer hides
  // the overlay); the identity-verification wait, and any wait of the login screen, where no room is
  // entered, just close.
  const bool login = scene.name() == kLogin;
  // login is captured by value, so the handler keeps the answer for the scene it was built for,
  // whatever scene is current later.
  services.loading.set_cancel_handler([this, &services, login] {
    if (login || services.loading.actionType() == app::PANEL_Loading::LOADING_TYPE::ADULT_LOADING) {
      services.loading.StopLoading();
      return;
    }
    match_->requests().req_RoomEntryCancel();
  });
  screen_manager_->OnSceneLoaded(runtime_.screen());
  fader_->OnLevelWasLoaded();
}

void Client::run(std::optional<double> seconds) {
  // The limit is an absolute frame number, rounded to the nearest frame by adding 0.5 before the
  // cast. At 35 frames a second, 1.5 seconds is 52.5 and becomes 53 frames: a run starting at
  // frame 100 ends at 153. Without a limit, -1 switches the frame test off; 0 seconds makes the
  // condition false from the start.
  const std::int64_t last_frame =
      seconds ? runtime_.frame() + static_cast<std::int64_t>(*seconds * platform::FrameLoop::kFramesPerSecond + 0.5)
              : -1;
  runtime_.loop().run_paced([&] { return !quitting_ && (last_frame < 0 || runtime_.frame() < last_frame); });
}

// The flag makes the condition in run() false and stop() tells the loop directly. Nothing in this
// class clears the flag, so a later run() finds its condition false at once.
void Client::quit() {
  quitting_ = true;
  runtime_.loop().stop();
}

}  // namespace gostop::client
