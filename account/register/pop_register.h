// The registration dialog of the login screen, with its live checks.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "account/account_context.h"
#include "account/login/login_manager.h"
#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::account {

// cPopRegister: id, password twice, phone number and e-mail; three check marks follow the typing and
// the join button is enabled only while all three are on. OnRegister checks again, then connects and
// sends the registration; the answer (handled by the account replies) disconnects whatever it says.
class cPopRegister {
 public:
  static constexpr int kStartDepth = -200;
  static constexpr float kAwayX = -1000;

  cPopRegister(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent, cLoginManager& login);

  void EnablePOP(bool OnOff);
  void OnExit() { EnablePOP(false); }
  void OnRegister();
  void OnSmartIDChange();
  void OnPwdChange();
  void OnPwdConfirmChange();
  void OnEmailChange();
  void AfterAnimation();
  void InputInit();
  // Sends the registration with the fields as they stand (the message dialog's "OnJoin"). False when
  // a field holds "|" (the player is told; nothing is sent).
  bool SendRegister();
  // Each frame: a hint label shows while its field is not focused and empty.
  void update_hints();
  bool is_open() const;

  platform::Panel& p_Pop;
  platform::Input& input_ID;
  platform::Input& input_PWD;
  platform::Input& input_ConfirmPWD;
  platform::Input& input_PhoneNumber;
  platform::Input& input_Email;
  platform::Sprite& spr_SmartIDCheck;
  platform::Sprite& spr_PwdCheck;
  platform::Sprite& spr_PwdConfirmCheck;
  platform::Button& btn_Join;
  platform::Button& btn_Close;
  std::array<platform::Label*, 3> lb_Warning{};

 private:
  void refresh_join();

  AccountContext& ctx_;
  app::ScreenServices& screen_;
  cLoginManager& login_;
};

}  // namespace gostop::account
