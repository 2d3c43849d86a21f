// The two-choice dialog of a screen.
#pragma once

#include <string>

#include "app/dialogs/dialog_actions.h"
#include "app/dialogs/popup_manager.h"
#include "app/log/debug_log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::app {

// P_ChoiceMsg: a question, a confirm button running the action named when the dialog opened, and a
// cancel button that closes it. Opens at depth 300, below a message dialog.
class P_ChoiceMsg : public ActionDialog {
 public:
  static constexpr int kShownDepth = 300;
  static constexpr int kStartDepth = -200;

  // Builds "P_ChoiceMsg/p_Pop/{spr_Bg, lb_Msg, btn_OK, btn_Cancel}" under `ui_root`.
  P_ChoiceMsg(platform::Node& ui_root, PopupManager& popups, DebugLog& log);

  void EnablePOP(bool OnOff, const std::string& Msg = {}, const std::string& strBtnEvent = {});
  void OnOK();
  void OnExit() { EnablePOP(false); }

  DialogActions& actions() { return actions_; }
  bool is_open() const { return popups_.is_open(p_Pop); }
  const std::string& action() const { return action_; }

  // ActionDialog
  void close() override { EnablePOP(false); }
  std::string_view dialog_name() const override { return "P_ChoiceMsg"; }

  platform::Node& root;
  platform::Panel& p_Pop;
  platform::Label& lb_Msg;
  platform::Button& btn_OK;
  platform::Button& btn_Cancel;

 private:
  PopupManager& popups_;
  DebugLog& log_;
  DialogActions actions_;
  std::string action_;
};

}  // namespace gostop::app
