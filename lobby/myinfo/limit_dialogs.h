// The two dialogs of the play limits: P_LIMIT_PLAY asks to confirm a play ban of the chosen length,
// P_LIMIT_MSG tells that a limit the server holds keeps the player out, with the limit's last day.
#pragma once

#include <functional>
#include <string>

#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::lobby::myinfo {

// P_LIMIT_PLAY: "기간설정<days>일" and a question; confirm hands the type on, cancel clears it.
class P_LIMIT_PLAY {
 public:
  P_LIMIT_PLAY(app::ScreenServices& screen, platform::Node& root);

  void EnablePOP(bool OnOff, int type = 0);
  void OnConfirm();
  void OnCancel();
  bool is_open() const { return screen_.popups.is_open(p_Pop); }

  std::function<void(int type)> on_confirm;
  std::function<void()> on_cancel;

  platform::Panel& p_Pop;
  platform::Label& lb_Content;
  platform::Label& lb_Question;
  platform::Button& btn_Confirm;
  platform::Button& btn_Cancel;

 private:
  app::ScreenServices& screen_;
  int type_ = 0;
};

// P_LIMIT_MSG: the reason (loss limit, time limit or ban) and "<date> 까지 제한됩니다."; confirm closes
// and quits the app.
class P_LIMIT_MSG {
 public:
  P_LIMIT_MSG(app::ScreenServices& screen, platform::Node& root, std::function<void()> quit);

  void EnablePOP(bool OnOff);
  // Opens with the refusal's result code (20 loss, 21 time, 22 ban) and the limit's last day.
  void Show(int result, const std::string& date);
  void OnConfirm();
  bool is_open() const { return screen_.popups.is_open(p_Pop); }

  platform::Panel& p_Pop;
  platform::Label& lb_Reason;
  platform::Label& lb_Date;
  platform::Button& btn_Confirm;

 private:
  app::ScreenServices& screen_;
  std::function<void()> quit_;
};

}  // namespace gostop::lobby::myinfo
