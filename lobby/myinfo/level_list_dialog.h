// P_LEVEL_LIST: the level table, each title with its badge and the money that reaches it.
#pragma once

#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"

namespace gostop::lobby::myinfo {

class P_LEVEL_LIST {
 public:
  P_LEVEL_LIST(app::ScreenServices& screen, platform::Node& root);

  void EnablePOP(bool OnOff) { screen_.popups.EnablePOP(OnOff, p_Pop); }
  void OnClose() { EnablePOP(false); }
  bool is_open() const { return screen_.popups.is_open(p_Pop); }

  platform::Panel& p_Pop;
  platform::Button& btn_Close;

 private:
  app::ScreenServices& screen_;
};

}  // namespace gostop::lobby::myinfo
