#include "client/client.h"

#include "platform/runtime/scene.h"
#include "platform/storage/data_dir.h"

namespace gostop::client {

namespace {

app::AppOptions app_options(const ClientOptions& options, std::string& storage_problem) {
  app::AppOptions app;
  app.log_file = options.log_file;
  platform::DataDir dir = platform::open_data_dir(options.data_dir);
  if (dir.ok()) {
    app.data_dir = dir.path;
  } else {
    storage_problem = "settings are kept in memory only: " + dir.error;
  }
  return app;
}

}  // namespace

Client::Client(const ClientOptions& options)
    : options_(options),
      audio_([this] { return runtime_.game_clock().time(); }) {
  app_ = std::make_unique<app::AppContext>(audio_, [this] { return runtime_.game_clock().time(); },
                                           app_options(options_, storage_problem_));
  if (!storage_problem_.empty()) app_->log.line(storage_problem_);
  app_->attach(runtime_);
  app_->control.load_scene = [this](const std::string& scene) { runtime_.scenes().load_scene(scene); };
  app_->control.end_app = [this] { quit(); };
  socket_ = std::make_unique<net::MAINSOCKET>(app_->log);
  protocol_ = std::make_unique<net::cSocketProcess>(*socket_, *app_, runtime_.scenes(), [this] { return screen(); });
  socket_->attach(runtime_);
  protocol_->attach(runtime_);
  register_scenes();
  runtime_.scenes().load_scene(kLogin);
}

Client::~Client() {
  // The scenes hold references into the app frame and the protocol handler: close them while those
  // still exist, then leave the server before the connection goes.
  runtime_.scenes().shutdown();
  protocol_->OnApplicationQuit();
}

app::ScreenServices* Client::screen() {
  return app::current_screen_services(runtime_);
}

void Client::register_scenes() {
  for (const char* name : {kLogin, kLobby, kGame}) {
    runtime_.scenes().register_scene(name, [this](platform::Scene& scene) { build_screen_scene(scene); });
  }
  runtime_.scenes().register_scene(kLoading, [](platform::Scene&) {});
}

void Client::build_screen_scene(platform::Scene& scene) {
  app::add_screen_services(*app_, scene);
}

void Client::run(std::optional<double> seconds) {
  const std::int64_t last_frame =
      seconds ? runtime_.frame() + static_cast<std::int64_t>(*seconds * platform::FrameLoop::kFramesPerSecond + 0.5)
              : -1;
  runtime_.loop().run_paced([&] { return !quitting_ && (last_frame < 0 || runtime_.frame() < last_frame); });
}

void Client::quit() {
  quitting_ = true;
  runtime_.loop().stop();
}

}  // namespace gostop::client
