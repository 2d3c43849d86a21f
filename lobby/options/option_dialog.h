// The lobby's options: sound channels, vibration, version labels and the alarm consents.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/settings/config_idx.h"
#include "lobby/options/alarm_list.h"
#include "lobby/options/volume_slider.h"
#include "lobby/pages/lobby_pages.h"
#include "net/codec/requests/lobby_requests.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::lobby {

class P_OPTION;

// OptionBtnInfo: one alarm kind of the alarm page (events, expiry dates, notices, other).
struct OptionBtnInfo {
  int nType = 0;
  bool bOn = false;
  platform::Button* btn_ETC = nullptr;

  // The kind's setting: types 0 to 3 are EVENTALARM to ETCALARM, anything else ALLALARM.
  app::CONFIGIDX SetEnum() const;
};

// P_OPTION: two tabs. The game tab sets the music, effect and voice volumes (a slider and an on/off
// button each), vibration, and shows the protocol version and build date; the alarm tab holds the
// night switch, the all-alarms switch and the four alarm kinds, with the toasts that confirm each
// change while the dialog is on screen. Every change is stored in the settings at once and applied to
// the sound channels (music 0, effects 1, voices 3); closing and the end of the lobby (the app's quit
// included) store everything once more. The buttons under the tabs open the notices and the
// tutorial, answer for the service center and ask whether to log out.
class P_OPTION : public LobbyPage {
 public:
  static constexpr const char* kServiceSoon = "오픈 준비중입니다.";
  static constexpr const char* kTitle = "환경설정";
  static constexpr float kWidth = 1000;
  static constexpr float kHeight = 620;

  explicit P_OPTION(const LobbyPageContext& page);
  ~P_OPTION() override;

  platform::Node& open() override;
  void EnablePOP(bool OnOff);
  bool shown() const { return p_Pop.position().x == 0; }

  void OptionInit();
  void OnBgm_Btn();
  void OnEffect_Btn();
  void OnVoice_Btn();
  void Bgm_Change();
  void Effect_Change();
  void Voice_Change();
  void OnVibrate();
  void OnNight();
  void Night_State(bool isOn);
  void OnAllAgree();
  void AllAgree(bool bOn);
  void BtnState(bool isOn);
  void All_Btn(bool isOn);
  // An alarm kind's button: flip it; `pressed` marks a press (it adds its toast while shown).
  void OnBtnSet(int index);
  void KindState(int index, bool isOn, bool pressed);
  void OnGameSetting();
  void OnAlarmSetting();
  void OnNotice();
  void OnTutorial();
  void OnServiceCenter();
  void OnLogOut();
  void OnClose();
  void OptionInfoSave();
  // The confirmation text of a changed alarm setting, stamped now; empty for other keys.
  std::string SetAlarmContent(app::CONFIGIDX type) const;
  // The consent of the first lobby visit: the alarm switches take its answers.
  void take_consent(bool all, bool night);

  platform::Panel& p_Pop;
  platform::Node& obj_GameSetting;
  platform::Node& obj_AlarmSetting;
  platform::Label& lb_Version;
  platform::Label& lb_Store;
  platform::Button& btn_GameSetting;
  platform::Button& btn_AlarmSetting;
  platform::Button& btn_Bgm;
  VolumeSlider sli_Bgm;
  platform::Button& btn_Effect;
  VolumeSlider sli_Effect;
  platform::Button& btn_Voice;
  VolumeSlider sli_Voice;
  platform::Button& btn_Vibrate;
  platform::Button& btn_Night;
  platform::Button& btn_All;
  std::array<OptionBtnInfo, 4> ETCList{};
  platform::Button& btn_Notice;
  platform::Button& btn_Tutorial;
  platform::Button& btn_ServiceCenter;
  platform::Button& btn_LogOut;
  platform::Button& btn_Close;
  P_ALARM alarms;

  bool bBgm = false;
  bool bEffect = false;
  bool bVoice = false;
  float fBGM = 0;
  float fEffect = 0;
  float fVoice = 0;
  bool bVibrate = false;
  bool bAll = false;
  bool bNight = false;

 private:
  struct Channel {
    bool& on;
    float& level;
    VolumeSlider& slider;
    platform::Button& button;
    app::CONFIGIDX key;
    int channel;
  };
  Channel bgm() { return {bBgm, fBGM, sli_Bgm, btn_Bgm, app::CONFIGIDX::BGM, 0}; }
  Channel effect() { return {bEffect, fEffect, sli_Effect, btn_Effect, app::CONFIGIDX::SOUND, 1}; }
  Channel voice() { return {bVoice, fVoice, sli_Voice, btn_Voice, app::CONFIGIDX::VOICE, 3}; }
  void channel_state(Channel c);
  void slider_change(Channel c);
  void lay_out();
  void add_toast(app::CONFIGIDX key);
  void report_consents();

  LobbyPageContext page_;
  bool was_open_ = false;
  // What the server was last told (the consents are reported when the dialog closes and after the
  // first-visit consent).
  std::optional<net::AlarmConsentFields> reported_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A volume 0 to 1 as the stored percentage: rounded to the nearest integer, halves to the even one.
std::int32_t volume_setting(float level);

}  // namespace gostop::lobby
