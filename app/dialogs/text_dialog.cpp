/*
 * Runs a dialog whose confirm button performs a named action. EnablePOP stores the text and the
 * name and opens the panel; a click reaches OnOK, which looks the name up in the action table at
 * that moment, so actions may be added after the dialog opened.
 */
#include "app/dialogs/text_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {
namespace {

platform::Panel& make_popup(platform::Node& root, int start_depth, const char* title) {
  auto& panel = root.add<platform::Panel>("p_Pop");
  panel.set_position(PopupManager::kHiddenX, 0, 0);
  panel.set_depth(start_depth);
  add_shade(panel);
  add_background(panel, "spr_Bg", "Popup_Bg", 640, 360);
  add_title_label(panel, title);
  return panel;
}

}  // namespace

TextDialog::TextDialog(platform::Node& ui_root, const Layout& layout, PopupManager& popups, DebugLog& log)
    : root(ui_root.add<platform::Node>(layout.root_name)),
      p_Pop(make_popup(root, layout.start_depth, layout.title)),
      lb_Msg(add_message_label(p_Pop, "lb_Msg", 20)),
      btn_OK(add_caption_button(p_Pop, "btn_OK", "btn_OK", "확인", layout.ok_x, -110)),
      layout_(layout),
      popups_(popups),
      log_(log) {
  actions_.add("OnExit", [](ActionDialog& dialog) { dialog.close(); });
}

void TextDialog::EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvent) {
  if (!OnOff) {
    if (layout_.restore_start_on_close) p_Pop.set_depth(layout_.start_depth);
    popups_.EnablePOP(false, p_Pop);
    return;
  }
  lb_Msg.set_text(Msg);
  action_ = strBtnEvent;
  // Without this, each opening would add another handler and one click would run OnOK several
  // times.
  btn_OK.clear_handlers();
  btn_OK.add_handler(strBtnEvent, [this] { OnOK(); });
  popups_.EnablePOP(true, p_Pop);
  // Must follow the manager's call, which renumbers the open panels and would overwrite this
  // depth.
  p_Pop.set_depth(layout_.shown_depth);
}

void TextDialog::OnOK() {
  // A copy, because the action may reopen this dialog and replace action_ while the name is still
  // in use.
  const std::string name = action_;
  if (!actions_.run(name, *this)) {
    log_.line(std::string(dialog_name()) + " action missing: " + name);
    close();
  }
}

}  // namespace gostop::app
