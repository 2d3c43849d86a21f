// A player made of code for headless runs: logs in (registering and verifying first when asked) the
// way a person would press the login screen's buttons, and reports what the lobby shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "account/login_screen.h"
#include "app/screen_services.h"
#include "lobby/lobby_context.h"

namespace gostop::client {

// The identity the scripted player gives the verification dialog.
struct VerificationDetails {
  std::string name = "홍길동";
  std::string birth = "19840215";
  std::string number = "01012345678";
};

// Once the warning has faded: registers (with --register), types the id and password and presses
// login; accepts the terms of use; fills and sends the verification dialog when it opens; confirms
// the messages that lead on. A refusal is reported and ends the script. In the lobby, once money
// and record have arrived, it reports them. It never reports the password.
class ScriptedPlayer {
 public:
  struct Script {
    std::optional<std::string> id;
    std::optional<std::string> pwd;
    bool register_first = false;
    VerificationDetails details;
  };
  using Report = std::function<void(const std::string&)>;

  enum class Stage { start, registering, awaiting_register, login, awaiting_login, done };

  ScriptedPlayer(Script script, Report report);

  // One frame: `login` is the login screen while it is shown, `screen` the current scene's services.
  void update(const std::string& scene, account::LoginScreen* login, app::ScreenServices* screen);
  void on_money(std::int64_t money);
  void on_record(const std::string& wins, const std::string& losses);

  Stage stage() const { return stage_; }
  bool lobby_reported() const { return lobby_reported_; }

 private:
  void handle_message(app::ScreenServices& screen);
  void drive_login_screen(account::LoginScreen& login);
  void maybe_report_lobby();

  Script script_;
  Report report_;
  Stage stage_ = Stage::start;
  bool verification_sent_ = false;
  std::optional<std::int64_t> money_;
  std::optional<std::string> record_;
  bool lobby_reported_ = false;
  std::string scene_;
};

}  // namespace gostop::client
