// The member join popup the login screen's "회원가입" opens.
#pragma once

#include "account/account_context.h"
#include "account/register/pop_register.h"
#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/panel.h"

namespace gostop::account {

// PopMembership: account id, password twice, phone number and a recommender id. Join checks them in
// order (each failure in the message dialog) and then goes on to the registration: the registration
// dialog takes the id, the passwords and the phone number and runs its own checks, connection and
// request, so a join made here really creates the account. The recommender id has no field in the
// registration request; it is kept in the popup only.
class PopMembership {
 public:
  static constexpr const char* kEnterId = "아이디를 입력해주세요.";
  static constexpr const char* kIdTooShort = "아이디를 4자이상 입력해주세요.";
  static constexpr const char* kEnterPassword = "비밀번호를 입력해주세요.";
  static constexpr const char* kPasswordsDiffer = "비밀번호가 같지 않습니다.";

  PopMembership(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent, cLoginManager& login,
                cPopRegister& reg);

  // On: opens through the popup stack with the join button enabled. Off: closes and empties the id,
  // the passwords and the recommender id (the phone number stays).
  void EnablePOP(bool OnOff);
  void OnJoin();
  void OnExit() { EnablePOP(false); }
  bool is_open() const;

  platform::Panel& p_PopPanel;
  platform::Input& Ip_UserID;
  platform::Input& Ip_PWD;
  platform::Input& Ip_ConfirmPWD;
  platform::Input& Ip_Phone1;
  platform::Input& Ip_RecommenderID;
  platform::Button& btn_Join;
  platform::Button& btn_Exit;

 private:
  AccountContext& ctx_;
  app::ScreenServices& screen_;
  cLoginManager& login_;
  cPopRegister& reg_;
};

}  // namespace gostop::account
