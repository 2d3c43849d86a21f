// The one-button message dialog of a screen.
#pragma once

#include <string>

#include "app/dialogs/dialog_actions.h"
#include "app/dialogs/popup_manager.h"
#include "app/log/debug_log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::app {

// P_Msg: a text and an OK button that runs the action named when the dialog opened. Opens above every
// other dialog (depth 500). Its action table starts with "OnExit"; the screen adds the rest.
class P_Msg : public ActionDialog {
 public:
  static constexpr int kShownDepth = 500;
  static constexpr int kStartDepth = -200;

  // Builds the nodes "P_Msg/p_Pop/{spr_Bg, lb_Msg, btn_OK}" under `ui_root`.
  P_Msg(platform::Node& ui_root, PopupManager& popups, DebugLog& log);

  void EnablePOP(bool OnOff, const std::string& Msg = {}, const std::string& strBtnEvent = {});
  // The OK button: runs the current action. An unknown name closes the dialog (with a debug line) so
  // the screen is never left behind a dialog that cannot be dismissed.
  void OnOK();

  DialogActions& actions() { return actions_; }
  bool is_open() const { return popups_.is_open(p_Pop); }
  const std::string& action() const { return action_; }

  // ActionDialog
  void close() override { EnablePOP(false); }
  std::string_view dialog_name() const override { return "P_Msg"; }

  platform::Node& root;
  platform::Panel& p_Pop;
  platform::Label& lb_Msg;
  platform::Button& btn_OK;

 private:
  PopupManager& popups_;
  DebugLog& log_;
  DialogActions actions_;
  std::string action_;
};

}  // namespace gostop::app
