/*
 * Extends the text dialog with a cancel button, placed on the panel the base constructor has
 * built, which closes without running the confirm action.
 */
#include "app/dialogs/choice_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {

P_ChoiceMsg::P_ChoiceMsg(platform::Node& ui_root, PopupManager& popups, DebugLog& log)
    : TextDialog(ui_root, {"P_ChoiceMsg", "알림", -120, kStartDepth, kShownDepth, true}, popups, log),
      btn_Cancel(add_caption_button(p_Pop, "btn_Cancel", "btn_Cancel", "취소", 120, -110)) {
  btn_Cancel.add_handler("OnExit", [this] { OnExit(); });
}

}  // namespace gostop::app
