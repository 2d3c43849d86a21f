/*
 * Sets up the shared text dialog with a centred confirm button and fixed depths.
 */
#include "app/dialogs/message_dialog.h"

namespace gostop::app {

P_Msg::P_Msg(platform::Node& ui_root, PopupManager& popups, DebugLog& log)
    : TextDialog(ui_root, {"P_Msg", "알림", 0, kStartDepth, kShownDepth, false}, popups, log) {}

}  // namespace gostop::app
