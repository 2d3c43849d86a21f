#include "app/dialogs/message_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {
namespace {

platform::Panel& make_popup(platform::Node& root) {
  auto& panel = root.add<platform::Panel>("p_Pop");
  panel.set_position(PopupManager::kHiddenX, 0, 0);
  panel.set_depth(P_Msg::kStartDepth);
  add_background(panel, "spr_Bg", "Popup_Bg", 640, 360);
  return panel;
}

}  // namespace

P_Msg::P_Msg(platform::Node& ui_root, PopupManager& popups, DebugLog& log)
    : root(ui_root.add<platform::Node>("P_Msg")),
      p_Pop(make_popup(root)),
      lb_Msg(add_message_label(p_Pop, "lb_Msg", 40)),
      btn_OK(add_caption_button(p_Pop, "btn_OK", "btn_OK", "확인", 0, -110)),
      popups_(popups),
      log_(log) {
  actions_.add("OnExit", [](ActionDialog& dialog) { dialog.close(); });
}

void P_Msg::EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvent) {
  if (!OnOff) {
    popups_.EnablePOP(false, p_Pop);
    return;
  }
  lb_Msg.set_text(Msg);
  action_ = strBtnEvent;
  btn_OK.clear_handlers();
  btn_OK.add_handler(strBtnEvent, [this] { OnOK(); });
  popups_.EnablePOP(true, p_Pop);
  p_Pop.set_depth(kShownDepth);
}

void P_Msg::OnOK() {
  const std::string name = action_;
  if (!actions_.run(name, *this)) {
    log_.line("P_Msg action missing: " + name);
    close();
  }
}

}  // namespace gostop::app
