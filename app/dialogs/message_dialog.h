// The one-button message dialog of a screen.
#pragma once

#include <string_view>

#include "app/dialogs/popup_manager.h"
#include "app/dialogs/text_dialog.h"
#include "app/log/debug_log.h"
#include "platform/ui/node.h"

namespace gostop::app {

// P_Msg: a text and an OK button that runs the action named when the dialog opened (see TextDialog).
// Opens above every other dialog (depth 500).
class P_Msg : public TextDialog {
 public:
  static constexpr int kShownDepth = 500;
  static constexpr int kStartDepth = -200;

  // Builds the nodes "P_Msg/p_Pop/{spr_Shade, spr_Bg, lb_Title, lb_Msg, btn_OK}" under `ui_root`.
  P_Msg(platform::Node& ui_root, PopupManager& popups, DebugLog& log);

  // ActionDialog
  std::string_view dialog_name() const override { return "P_Msg"; }
};

}  // namespace gostop::app
