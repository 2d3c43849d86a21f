// The controller of the login screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/account_context.h"
#include "app/screen_services.h"
#include "net/codec/byte_buffer.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::account {

// What the login screen's other dialogs do for the controller (the login screen wires them).
struct LoginHooks {
  std::function<void(int type)> open_terms;      // P_TERMS_OF_USE.EnablePOP(true, type)
  std::function<void()> open_register;           // cPopRegister.EnablePOP(true)
  std::function<void()> open_membership;         // the member join popup
  std::function<void()> open_adult_verification; // P_ADULT_AUTH.EnablePOP(true)
};

// cLoginManager: the id and password fields, the login button, the automatic-login box, the version
// label, the device id label, the registration and password-recovery links and the hidden test
// switch. It asks the gateway for the main server when the screen starts and sends the login.
class cLoginManager {
 public:
  static constexpr int kTestSwitchTaps = 10;

  // Builds "cLoginManager/{input_Id, input_Pwd, btn_Login, btn_AutoLogin/sp_Check, ...}" under `root`.
  cLoginManager(AccountContext& ctx, platform::Scene& scene, app::ScreenServices& screen, platform::Node& root,
                LoginHooks hooks);
  ~cLoginManager();

  // Screen start: labels, saved id and password, automatic-login box, the gateway request.
  void Start();

  void OnLogin();
  void OnAutoLogin();
  void OnJoin();
  void OnRegisterPop();
  void OpenURL();
  void TestServer();
  void CheckLogin();
  void CheckPhoneNumber();
  void SetGate(std::int32_t Gate);
  // The gateway's answer gave the main server's address: a login pressed while the address was
  // unknown goes on now.
  void on_main_address_known();

  // Tab and Enter between and in the two fields (each frame).
  void update_keys(bool tab, bool enter);
  // Enter in one of the two fields: the id field hands the focus to the password field, the
  // password field logs in.
  void enter_in_field(platform::Input& field);

  std::string& strPhoneNumber;  // the account context's, kept across visits
  std::string& strPhoneID;

  platform::Node& root;
  platform::Input& input_Id;
  platform::Input& input_Pwd;
  platform::Label& lb_Version;
  platform::Label& lb_AndroidID;
  platform::Button& btn_Login;
  platform::Button& btn_AutoLogin;
  platform::Sprite& sp_Check;
  platform::Button& btn_Join;
  platform::Button& btn_Register;
  platform::Button& btn_FindPwd;
  platform::Button& btn_TestServer;
  std::int32_t nDevelopCount = 0;

 private:
  // Sizes, positions and styles of the screen's parts, and its card and title.
  void lay_out();
  // Connects to the gateway and asks it for the main server; false when it cannot be reached.
  bool connect_gateway_and_ask(std::int32_t gate);
  void show_loading();
  // Stops the overlay and tells the player that the server cannot be reached.
  void tell_unreachable();

  AccountContext& ctx_;
  platform::Scene& scene_;
  app::ScreenServices& screen_;
  LoginHooks hooks_;
  platform::UpdateHooks::Registration key_hook_;
  // A login was pressed before the gateway had named the main server.
  bool login_waits_for_address_ = false;
};

}  // namespace gostop::account
