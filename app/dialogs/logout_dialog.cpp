/*
 * Builds the three-button dialog off screen and connects each button to a method. Opening and
 * closing go through the shared PopupManager, while logging out and quitting are handed to the
 * callbacks given at construction.
 */
#include "app/dialogs/logout_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {
namespace {

// Only the position hides the new panel; its depth is assigned by the PopupManager when it opens.
platform::Panel& make_popup(platform::Node& root) {
  auto& panel = root.add<platform::Panel>("p_PopPanel");
  panel.set_position(PopupManager::kHiddenX, 0, 0);
  add_shade(panel);
  add_background(panel, "spr_Bg", "Popup_Bg", 640, 360);
  add_title_label(panel, "게임 종료");
  return panel;
}

}  // namespace

LogOut::LogOut(platform::Node& ui_root, PopupManager& popups, Actions actions)
    : root(ui_root.add<platform::Node>("LogOut")),
      p_PopPanel(make_popup(root)),
      lb_Msg(add_message_label(p_PopPanel, "lb_Msg", 20)),
      btn_LogOut(add_caption_button(p_PopPanel, "btn_LogOut", "btn_OK", "로그아웃", -210, -110)),
      btn_GameExit(add_caption_button(p_PopPanel, "btn_GameExit", "btn_OK", "게임종료", 0, -110)),
      btn_Exit(add_caption_button(p_PopPanel, "btn_Exit", "btn_Cancel", "닫기", 210, -110)),
      popups_(popups),
      actions_(std::move(actions)) {
  lb_Msg.set_text("로그아웃 하시거나 게임을 종료할 수 있습니다.");
  // Three buttons in a row keep clear of the frame's rim.
  for (platform::Button* b : {&btn_LogOut, &btn_GameExit, &btn_Exit}) b->set_size(180, 72);
  // At 180 wide and centred on -200, 0 and 200, the outer buttons end at 290 of the background's
  // half width of 320, with 20 between neighbours.
  btn_LogOut.set_position(-200, -110, 0);
  btn_Exit.set_position(200, -110, 0);
  btn_LogOut.add_handler("OnLogOut", [this] { OnLogOut(); });
  btn_GameExit.add_handler("OnGameExit", [this] { OnGameExit(); });
  btn_Exit.add_handler("OnExit", [this] { OnExit(); });
}

// Leaves the dialog open; an unset callback makes the click do nothing.
void LogOut::OnLogOut() {
  if (actions_.log_out) actions_.log_out();
}

void LogOut::OnGameExit() {
  if (actions_.quit) actions_.quit();
}

}  // namespace gostop::app
