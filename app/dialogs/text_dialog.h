// The part the message dialog and the two-choice dialog share: a text and a confirm button.
#pragma once

#include <string>

#include "app/dialogs/dialog_actions.h"
#include "app/dialogs/popup_manager.h"
#include "app/log/debug_log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/panel.h"

namespace gostop::app {

// A popup panel "p_Pop" with its background, the text "lb_Msg" and the confirm button "btn_OK", which
// runs the action named when the dialog opened. An unknown name closes the dialog (with a debug line)
// so the screen is never left behind a dialog that cannot be dismissed. The action table starts with
// "OnExit"; the screen adds the rest.
class TextDialog : public ActionDialog {
 public:
  void EnablePOP(bool OnOff, const std::string& Msg = {}, const std::string& strBtnEvent = {});
  void OnOK();

  DialogActions& actions() { return actions_; }
  bool is_open() const { return popups_.is_open(p_Pop); }
  const std::string& action() const { return action_; }

  // ActionDialog
  void close() override { EnablePOP(false); }

  platform::Node& root;
  platform::Panel& p_Pop;
  platform::Label& lb_Msg;
  platform::Button& btn_OK;

 protected:
  // Where a dialog's nodes go and the depths it takes.
  struct Layout {
    const char* root_name;        // the node under the screen's ui root ("P_Msg")
    const char* title;            // the words across the top ("알림")
    float ok_x;                   // x of the confirm button
    int start_depth;              // of the panel before it first opens
    int shown_depth;              // of the panel while open
    bool restore_start_on_close;  // closing puts the panel back at start_depth
  };

  // Builds "<root_name>/p_Pop/{spr_Shade, spr_Bg, lb_Title, lb_Msg, btn_OK}" under `ui_root`.
  TextDialog(platform::Node& ui_root, const Layout& layout, PopupManager& popups, DebugLog& log);

 private:
  Layout layout_;
  PopupManager& popups_;
  DebugLog& log_;
  DialogActions actions_;
  std::string action_;
};

}  // namespace gostop::app
