// Everything the login scene shows and runs, built together when the scene is created.
#pragma once

#include "account/account_context.h"
#include "account/adult/adult_auth_dialog.h"
#include "account/adult/web_socket.h"
#include "account/device/permission_check.h"
#include "account/device/phone_identity.h"
#include "account/device/terms_of_use.h"
#include "account/login/login_manager.h"
#include "account/membership/pop_membership.h"
#include "account/register/pop_register.h"
#include "app/scenes/warning_scene.h"
#include "app/screen_services.h"
#include "platform/runtime/scene.h"

namespace gostop::account {

// The login scene's objects: the controller, registration and the member join popup, terms, adult verification with its web
// client, the phone component, the permission check and the warning overlay. Creating it registers
// it in the account context's slot, fits the screen's buttons with the click sound, sets the channel
// volumes and plays the login music; Start() runs the screen start of each part.
class LoginScreen {
 public:
  static constexpr const char* kRootName = "UI Root (3D)";

  LoginScreen(AccountContext& ctx, platform::Scene& scene, app::ScreenServices& screen,
              app::WarningSettings warning_settings);
  ~LoginScreen();
  LoginScreen(const LoginScreen&) = delete;
  LoginScreen& operator=(const LoginScreen&) = delete;

  void Start();
  // The adult check did not pass: offer the verification dialog and let the player log in again.
  void OfferAdultVerification();

  AccountContext& ctx;
  app::ScreenServices& screen;
  platform::Node& root;
  cLoginManager login;
  cPopRegister reg;
  PopMembership membership;
  P_TERMS_OF_USE terms;
  P_ADULT_AUTH adult;
  WebSocket web;
  cPhoneNumber phone;
  PermissionCheck permission;
  app::WarningScene warning;

 private:
  void register_actions();
  platform::UpdateHooks::Registration hint_hook_;
};

// Gives every button under `root` the click sound of the screens.
void give_click_sounds(platform::Node& root);

}  // namespace gostop::account
