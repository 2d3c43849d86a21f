/*
 * Runs the ban question and the notice that ends the app. Both dialogs fill their texts before
 * opening, and on a press they close themselves before calling the owner's callback, so the
 * callback may open another popup. An unset callback is skipped.
 */
#include "lobby/myinfo/limit_dialogs.h"

#include "lobby/myinfo/dialog_parts.h"
#include "lobby/myinfo/myinfo_rules.h"
#include "lobby/myinfo/myinfo_texts.h"

namespace gostop::lobby::myinfo {

P_LIMIT_PLAY::P_LIMIT_PLAY(app::ScreenServices& screen, platform::Node& root)
    : p_Pop(add_popup(root, "P_LIMIT_PLAY", 620, 400, texts::kLimitPlayTitleBox)),
      lb_Content(add_text(p_Pop, "lb_Content", "", 0, 70, 36, kGold)),
      lb_Question(add_text(p_Pop, "lb_Question", texts::kLimitPlayQuestion, 0, -10, 22)),
      btn_Confirm(add_button(p_Pop, "btn_Confirm", "btn_ok", texts::kConfirm, 115, -130, 200, 64, 26)),
      btn_Cancel(add_button(p_Pop, "btn_Cancel", "btn_small", texts::kCancel, -115, -130, 200, 64, 26)),
      screen_(screen) {
  btn_Confirm.add_handler("OnConfirm", [this] { OnConfirm(); });
  btn_Cancel.add_handler("OnCancel", [this] { OnCancel(); });
}

void P_LIMIT_PLAY::EnablePOP(bool OnOff, int type) {
  // The type is taken only on opening. Closing uses the default argument 0, and storing that would
  // lose the choice before OnConfirm hands it on.
  if (OnOff) {
    type_ = type;
    lb_Content.set_text(ban_content(type));
  }
  screen_.popups.EnablePOP(OnOff, p_Pop);
}

void P_LIMIT_PLAY::OnConfirm() {
  EnablePOP(false);
  if (on_confirm) on_confirm(type_);
}

void P_LIMIT_PLAY::OnCancel() {
  EnablePOP(false);
  // The type is cleared here because a cancelled choice must not linger; OnConfirm leaves it in
  // place.
  type_ = 0;
  if (on_cancel) on_cancel();
}

P_LIMIT_MSG::P_LIMIT_MSG(app::ScreenServices& screen, platform::Node& root, std::function<void()> quit)
    : p_Pop(add_popup(root, "P_LIMIT_MSG", 620, 400, texts::kLimitMsgTitle)),
      lb_Reason(add_text(p_Pop, "lb_Reason", "", 0, 50, 24)),
      lb_Date(add_text(p_Pop, "lb_Date", "", 0, -30, 26, kGold)),
      btn_Confirm(add_button(p_Pop, "btn_Confirm", "btn_ok", texts::kConfirm, 0, -130, 200, 64, 26)),
      screen_(screen),
      quit_(std::move(quit)) {
  btn_Confirm.add_handler("OnConfirm", [this] { OnConfirm(); });
}

void P_LIMIT_MSG::EnablePOP(bool OnOff) { screen_.popups.EnablePOP(OnOff, p_Pop); }

void P_LIMIT_MSG::Show(int result, const std::string& date) {
  lb_Reason.set_text(limit_reason(result));
  lb_Date.set_text(limit_date_line(date));
  // Opening comes after both texts are set, so the notice never appears with the previous reason
  // or date.
  EnablePOP(true);
}

void P_LIMIT_MSG::OnConfirm() {
  EnablePOP(false);
  if (quit_) quit_();
}

}  // namespace gostop::lobby::myinfo
