// The marketing and night-alarm consent, offered in the lobby until it has been answered once.
#pragma once

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"

namespace gostop::lobby {

// P_MARKETING: two check buttons ("checkon"/"checkoff") for marketing and night-time alarms and two
// confirm buttons; confirming stores ALLALARM, NIGHT and FIRST_MARKETING = 1 and hands the flags to
// the options dialog.
class P_MARKETING {
 public:
  static constexpr const char* kTitle = "알림 수신 동의";
  static constexpr const char* kInfo = "게임 소식과 이벤트 혜택을 알림으로 받아보세요.";
  static constexpr float kCheckWidth = 440;
  static constexpr float kCheckHeight = 52;

  P_MARKETING(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent);

  void Start();
  void EnablePOP(bool OnOff);
  void OnAgree_Marketing();
  void OnAgree_Night();
  void OnStart();
  void OnAllStart();
  bool is_open() const;

  bool bFirst = false;
  bool bMarketing = false;
  bool bNight = false;
  platform::Panel& p_Pop;
  platform::Button& btn_Marketing;
  platform::Button& btn_Night;
  platform::Button& btn_Start;
  platform::Button& btn_AllStart;

 private:
  void lay_out();

  LobbyContext& ctx_;
  app::ScreenServices& screen_;
};

}  // namespace gostop::lobby
