// Enter in the login fields: the id field hands the focus on, the password field sends one login,
// whether Enter arrives as the field's submit or as the runtime's key.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "account/login/login_manager.h"
#include "app/dialogs/reply_start_notice.h"
#include "app/screen_services.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"

namespace gostop::account {
namespace {

// A listening socket on the loopback: connecting to it succeeds, which is all a login needs to be
// sent. What it receives is never read.
class Listener {
 public:
  // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
  // back; parallel test runs therefore do not collide on a fixed port. No accept is needed, since
  // the kernel completes connections that wait in the listen queue.
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("cannot listen on the loopback");
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Sets up a login scene with filled-in fields, connected to the local listener. Member order
// matters: app uses the audio device and the runtime's clock, so both are declared before it and
// destroyed after it. The same holds for socket, protocol and ctx, each of which refers to objects
// declared above it.
class LoginEnter : public ::testing::Test {
 protected:
  LoginEnter() {
    app::AppOptions options;
    options.settings_seed = 3;
    // logins_sent counts lines of the kept log, so it would find nothing without this.
    options.log_in_memory = true;
    app = std::make_unique<app::AppContext>(audio, [this] { return runtime.game_clock().time(); }, options);
    app->config.setInt(app::CONFIGIDX::FIRST_TOU, 1);
    app->globals.m_MainIP = "127.0.0.1";
    app->globals.m_MainPort = listener.port();
    socket = std::make_unique<net::MAINSOCKET>(app->log);
    protocol = std::make_unique<net::cSocketProcess>(
        *socket, *app, app::reply_start_notice([this] { return app::current_screen_services(runtime); }));
    ctx = std::make_unique<AccountContext>(AccountContext{*app, *socket, *protocol, device, http, {}, {}, {}, nullptr});
    // The scene's builder sets login, so the constructor loads the scene and runs a frame before
    // it touches the fields.
    runtime.scenes().register_scene("Login", [this](platform::Scene& scene) {
      app::ScreenServices& services = app::add_screen_services(*app, scene);
      login = &scene.emplace<cLoginManager>(*ctx, scene, services, scene.ui(), LoginHooks{});
    });
    runtime.scenes().load_scene("Login");
    runtime.advance_frames(1);
    login->input_Id.set_text("alice");
    login->input_Pwd.set_text("pw1234");
  }

  // Counts the log lines equal to the one written for a login request, which spares the test from
  // reading the socket. The log keeps growing during a test, so callers compare with an earlier
  // count.
  std::size_t logins_sent() const {
    const std::vector<std::string> lines = app->log.lines();
    return static_cast<std::size_t>(
        std::count(lines.begin(), lines.end(), std::string("Req Main = 1000001")));
  }

  Listener listener;
  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  platform::DeviceServices device;
  platform::HttpClient http{"127.0.0.1", 1};
  std::unique_ptr<app::AppContext> app;
  std::unique_ptr<net::MAINSOCKET> socket;
  std::unique_ptr<net::cSocketProcess> protocol;
  std::unique_ptr<AccountContext> ctx;
  cLoginManager* login = nullptr;
};

TEST_F(LoginEnter, EnterInTheIdFieldMovesTheFocusAndInThePasswordFieldLogsInOnce) {
  struct Case {
    const char* what;
    bool as_submit;  // the window's way; otherwise the runtime's key, as a backend without fields sends it
  } cases[] = {{"the field's submit", true}, {"the runtime's key", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case starts with the first case's login already in the log, hence the comparison
    // with a starting count.
    const std::size_t before = logins_sent();
    auto enter = [&](platform::Input& field) {
      if (c.as_submit) {
        field.submit();
      } else {
        runtime.keys().tap(platform::Key::enter);
      }
      // Lets the key press and its effects run through the frame loop, and gives an unwanted
      // second login the chance to show up before the count is taken.
      runtime.advance_frames(3);
    };
    // The case before ends with the login button disabled and the focus in the password field.
    // Both are reset so that each case starts alike and a focused password field proves that Enter
    // moved it.
    login->btn_Login.set_enabled(true);
    login->input_Pwd.set_focus(false);
    login->input_Id.set_focus(true);
    enter(login->input_Id);
    EXPECT_TRUE(login->input_Pwd.focused());
    EXPECT_FALSE(login->input_Id.focused());
    EXPECT_EQ(logins_sent(), before);
    enter(login->input_Pwd);
    // Exactly one more: a press handled both as submit and as key would give two.
    EXPECT_EQ(logins_sent(), before + 1);
    EXPECT_FALSE(login->btn_Login.enabled());
  }
}

}  // namespace
}  // namespace gostop::account
