// The terms-of-use dialog in front of the first login or registration.
#pragma once

#include <functional>

#include "account/account_context.h"
#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"

namespace gostop::account {

// P_TERMS_OF_USE: two scrolling terms texts and an agree button. Agreeing stores FIRST_TOU = 1 and goes
// on with what opened it: the login (type 0) or the registration (type 1). The dialog stays open.
class P_TERMS_OF_USE {
 public:
  // Each scrolling column's visible box.
  static constexpr float kColumnWidth = 540;
  static constexpr float kColumnHeight = 360;

  struct Next {
    std::function<void()> login;     // cLoginManager.CheckLogin
    std::function<void()> register_; // normalise the phone number, open the registration dialog
  };

  P_TERMS_OF_USE(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent, Next next);

  void EnablePOP(bool OnOff, int type);
  void OnAgree();
  void OnClose() { EnablePOP(false, -1); }
  bool is_open() const;

  int nType = -1;
  platform::Panel& p_Pop;
  platform::ScrollView& SV_LEFT;
  platform::ScrollView& SV_RIGHT;
  platform::Button& btn_Agree;
  platform::Button& btn_Close;

 private:
  void lay_out();
  AccountContext& ctx_;
  app::ScreenServices& screen_;
  Next next_;
};

}  // namespace gostop::account
