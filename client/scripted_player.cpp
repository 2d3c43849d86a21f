/*
 * Plays the login as a small state machine that moves on with each call of update. An open message
 * box comes first, then the dialogs of the login screen, and only then the step that stage_ names;
 * clicks move the stage forward, and the answers come back later as messages. Reaching the lobby
 * ends the script from any stage. Money and record arrive separately through their own calls and
 * are reported together once both are there.
 */
#include "client/scripted_player.h"

#include "account/adult/adult_texts.h"
#include "account/register/register_texts.h"
#include "app/text/money_text.h"

namespace gostop::client {

ScriptedPlayer::ScriptedPlayer(Script script, Report report)
    : script_(std::move(script)), report_(std::move(report)) {
  // Starting here also means that drive_login_screen never reads the missing id or password.
  if (!script_.id) stage_ = Stage::awaiting_login;  // automatic login: only the dialogs are answered
}

void ScriptedPlayer::update(const std::string& scene, account::LoginScreen* login, app::ScreenServices* screen) {
  if (scene != scene_) {
    scene_ = scene;
    if (scene == "Lobby" && stage_ != Stage::done) {
      stage_ = Stage::done;
      report_("reached the lobby");
    }
  }
  if (screen == nullptr) return;
  // While a message is up nothing behind it is pressed; the login screen gets its turn on a later
  // frame.
  if (screen->msg.is_open()) {
    handle_message(*screen);
    return;
  }
  if (login != nullptr && scene == "Login") drive_login_screen(*login);
}

void ScriptedPlayer::handle_message(app::ScreenServices& screen) {
  const std::string text = screen.msg.lb_Msg.text();
  const std::string action = screen.msg.action();
  // Returns without touching the stage, so awaiting_register lasts until the result of the
  // registration arrives as a message of its own.
  if (action == "OnJoin") {
    screen.msg.OnOK();
    // The question stays up while the registration goes out; put it away as the back key would.
    screen.msg.EnablePOP(false);
    return;
  }
  if (text == account::texts::kRegisterDone) {
    report_("registered");
  } else if (text == account::texts::kVerified) {
    report_("verified");
  } else {
    report_("message: " + text);
  }
  screen.msg.OnOK();
  if (stage_ == Stage::awaiting_register) {
    // Other messages, such as the one after a verification, leave the stage alone so that the
    // login can carry on.
    stage_ = Stage::login;  // registered, or the account exists already: log in either way
  } else if (stage_ == Stage::awaiting_login && action == "OnExit" && text != account::texts::kVerified) {
    stage_ = Stage::done;
    report_("login did not succeed");
  }
}

void ScriptedPlayer::drive_login_screen(account::LoginScreen& login) {
  if (login.terms.is_open()) {
    login.terms.btn_Agree.click();
    login.terms.btn_Close.click();
    return;
  }
  // The flag keeps the form from being sent on every frame while the dialog stays open.
  if (login.adult.is_open() && !verification_sent_) {
    login.adult.ip_Name.set_text(script_.details.name);
    login.adult.ip_Day.set_text(script_.details.birth);
    login.adult.ip_PN.set_text(script_.details.number);
    login.adult.btn_Man.click();
    // The consent buttons are toggles, so one already ticked must not be clicked again.
    if (!login.adult.bPrivacy) login.adult.btn_Privacy.click();
    if (!login.adult.bUnique) login.adult.btn_Unique.click();
    login.adult.btn_ReqAuth.click();
    verification_sent_ = true;
    report_("verification requested");
    return;
  }
  if (!login.warning.finished()) return;
  switch (stage_) {
    case Stage::start:
      if (script_.register_first) {
        login.login.btn_Register.click();
        stage_ = Stage::registering;
      } else {
        stage_ = Stage::login;
      }
      return;
    case Stage::registering:
      if (!login.reg.is_open()) return;
      login.reg.input_ID.set_text(*script_.id);
      // Both values are read unchecked here and in the login stage: a script with an id must also
      // have a password.
      login.reg.input_PWD.set_text(*script_.pwd);
      login.reg.input_ConfirmPWD.set_text(*script_.pwd);
      login.reg.btn_Join.click();
      stage_ = Stage::awaiting_register;
      return;
    case Stage::login:
      login.login.input_Id.set_text(*script_.id);
      login.login.input_Pwd.set_text(*script_.pwd);
      login.login.btn_Login.click();
      stage_ = Stage::awaiting_login;
      return;
    default:
      return;
  }
}

void ScriptedPlayer::on_money(std::int64_t money) {
  money_ = money;
  maybe_report_lobby();
}

void ScriptedPlayer::on_record(const std::string& wins, const std::string& losses) {
  record_ = wins + "승 / " + losses + "패";
  maybe_report_lobby();
}

void ScriptedPlayer::maybe_report_lobby() {
  // Either value may come first. After the one report, later values are stored but not reported
  // again.
  if (lobby_reported_ || !money_ || !record_) return;
  lobby_reported_ = true;
  report_("lobby money " + std::to_string(*money_) + " (" + app::ConvertGameMoney(*money_, app::kMoneyWithUnit) +
          "), record " + *record_);
}

}  // namespace gostop::client
