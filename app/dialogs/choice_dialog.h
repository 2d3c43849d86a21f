// The two-choice dialog of a screen.
#pragma once

#include <string_view>

#include "app/dialogs/popup_manager.h"
#include "app/dialogs/text_dialog.h"
#include "app/log/debug_log.h"
#include "platform/ui/button.h"
#include "platform/ui/node.h"

namespace gostop::app {

// P_ChoiceMsg: a question, a confirm button running the action named when the dialog opened (see
// TextDialog), and a cancel button that closes it. Opens at depth 300, below a message dialog, and
// goes back to its start depth when it closes.
class P_ChoiceMsg : public TextDialog {
 public:
  static constexpr int kShownDepth = 300;
  static constexpr int kStartDepth = -200;

  // Builds "P_ChoiceMsg/p_Pop/{spr_Shade, spr_Bg, lb_Title, lb_Msg, btn_OK, btn_Cancel}" under
  // `ui_root`.
  P_ChoiceMsg(platform::Node& ui_root, PopupManager& popups, DebugLog& log);

  void OnExit() { EnablePOP(false); }

  // ActionDialog
  std::string_view dialog_name() const override { return "P_ChoiceMsg"; }

  platform::Button& btn_Cancel;
};

}  // namespace gostop::app
