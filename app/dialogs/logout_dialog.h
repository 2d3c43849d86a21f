// The logout dialog a screen opens from its own control.
#pragma once

#include <functional>

#include "app/dialogs/popup_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::app {

// LogOut: log out to the login screen, quit the game, or close.
class LogOut {
 public:
  struct Actions {
    std::function<void()> log_out;  // set the logout flag, disconnect, change to "Login"
    std::function<void()> quit;     // end the app
  };

  // Builds "LogOut/p_PopPanel/{spr_Shade, spr_Bg, lb_Title, lb_Msg, btn_LogOut, btn_GameExit,
  // btn_Exit}" under `ui_root`.
  LogOut(platform::Node& ui_root, PopupManager& popups, Actions actions);

  void EnablePOP(bool OnOff) { popups_.EnablePOP(OnOff, p_PopPanel); }
  void OnExit() { EnablePOP(false); }
  void OnLogOut();
  void OnGameExit();
  bool is_open() const { return popups_.is_open(p_PopPanel); }

  platform::Node& root;
  platform::Panel& p_PopPanel;
  platform::Label& lb_Msg;
  platform::Button& btn_LogOut;
  platform::Button& btn_GameExit;
  platform::Button& btn_Exit;

 private:
  PopupManager& popups_;
  Actions actions_;
};

}  // namespace gostop::app
