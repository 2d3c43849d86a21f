// The adult-verification dialog: name, birth date, mobile number, sex and two consents.
#pragma once

#include <functional>
#include <string>

#include "app/screen_services.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::account {

// P_ADULT_AUTH. OnReqAuth checks the fields in a fixed order and, when all are good, hands birth date,
// number and name to the verification start (WebSocket.WebCoroutineAdult). The chosen sex is only
// required, never sent.
class P_ADULT_AUTH {
 public:
  using StartVerification =
      std::function<void(const std::string& birth, const std::string& number, const std::string& name)>;

  static constexpr const char* kTitle = "성인 인증";
  static constexpr float kConsentWidth = 440;

  P_ADULT_AUTH(app::ScreenServices& screen, platform::Node& parent, StartVerification start);

  void EnablePOP(bool OnOff);
  void OnClose() { EnablePOP(false); }
  void OnReqAuth();
  void OnPrivacy();
  void OnUnique();
  void OnCheckMan();
  void OnCheckWoman();
  void OnChange_PN();
  bool is_open() const;

  bool bPrivacy = false;
  bool bUnique = false;
  bool bMan = false;

  platform::Panel& p_Pop;
  platform::Button& btn_Privacy;
  platform::Sprite& spr_Check_Privacy;
  platform::Button& btn_Unique;
  platform::Sprite& spr_Check_Unique;
  platform::Button& btn_Man;
  platform::Button& btn_Woman;
  platform::Input& ip_Name;
  platform::Input& ip_Day;
  platform::Input& ip_PN;
  platform::Button& btn_ReqAuth;
  platform::Button& btn_Close;

 private:
  void lay_out();
  // Shows which of the two gender buttons is chosen.
  void show_gender();
  app::ScreenServices& screen_;
  StartVerification start_;
  bool cleaning_ = false;
};

}  // namespace gostop::account
