/*
 * Builds the lobby's options popup and keeps its switches, sliders, stored settings and reported
 * alarm consents in step. The constructor creates the widgets, connects their handlers and loads
 * the config through OptionInit; after that, pressing a setting changes its field, redraws the
 * switch and writes the config at once. Volume presses and slider moves meet in channel_state,
 * alarm presses in Night_State, AllAgree or KindState, which add toasts only while shown() holds.
 * Closing or destroying the dialog runs OptionInfoSave, which writes the fields again and reports
 * changed consents.
 */
#include "lobby/options/option_dialog.h"

#include <cmath>

#include "app/dialogs/dialog_widgets.h"
#include "lobby/lobby_manager.h"
#include "lobby/options/alarm_texts.h"
#include "net/codec/requests/lobby_requests.h"

namespace gostop::lobby {

using app::CONFIGIDX;

namespace {

// The on colour marks the title and the selected tab, the off colour the other tab and the caption
// above the toasts.
constexpr platform::Colour kColorOn{0.98f, 0.84f, 0.42f, 1};
constexpr platform::Colour kColorOff{0.62f, 0.66f, 0.64f, 1};
constexpr platform::Colour kOutline{0.30f, 0.18f, 0.02f, 1};
constexpr platform::Colour kRowText{0.92f, 0.94f, 0.92f, 1};

// The rows of the game page (music, effects, voices, vibration) and of the alarm page.
constexpr float kRowLabelX = -440;
constexpr float kSliderX = 10;
constexpr float kSwitchX = 320;
constexpr float kGameRowY[] = {110, 40, -30, -100};
constexpr float kAlarmLabelX = -450;
constexpr float kAlarmSwitchX = -110;
// Index 0 is the night switch, 1 the all-alarms switch, and 2 to 5 are the four kinds in ETCList
// order; the constructor and lay_out both rely on this order.
constexpr float kAlarmRowY[] = {120, 62, 4, -54, -112, -170};
constexpr float kToastX = 250;
constexpr float kMenuButtonY = -256;

const char* switch_sprite(bool on) { return on ? "Option_on" : "Option_off"; }

platform::Node& add_page(platform::Node& parent, const std::string& name) { return parent.add<platform::Node>(name); }

platform::Label& add_row_label(platform::Node& parent, const std::string& name, const std::string& text, float x,
                               float y) {
  auto& label = parent.add<platform::Label>(name, text);
  label.set_position(x, y);
  label.set_pivot(platform::Pivot::left);
  label.set_align(platform::TextAlign::left);
  label.set_font_size(24);
  label.set_colour(kRowText);
  label.set_depth(2);
  return label;
}

platform::Button& add_switch(platform::Node& parent, const std::string& name, float x, float y) {
  auto& button = parent.add<platform::Button>(name);
  button.set_sprite_name("Option_off");
  button.set_size(100, 44);
  button.set_position(x, y);
  button.set_depth(2);
  return button;
}

platform::Button& add_menu_button(platform::Node& parent, const std::string& name, const std::string& caption,
                                  float x) {
  platform::Button& b = app::add_caption_button(parent, name, "btn_small", caption, x, kMenuButtonY);
  b.set_size(200, 56);
  b.set_depth(2);
  if (auto* text = b.find_as<platform::Label>("lb_Text")) text->set_font_size(22);
  return b;
}

platform::Label& add_version_label(platform::Node& parent, const std::string& name, float x) {
  auto& label = parent.add<platform::Label>(name);
  label.set_position(x, -170);
  label.set_font_size(20);
  label.set_colour({0.70f, 0.76f, 0.74f, 1});
  label.set_depth(2);
  return label;
}

}  // namespace

// Turns a slider level of 0 to 1 into the stored 0 to 100, with exact halves going to the even
// number: 0.125 is 12.5 and gives 12, 0.375 is 37.5 and gives 38. Rounding instead of truncating
// also keeps a stored value stable: 29 is loaded as the float 0.29, which lies slightly below
// 0.29, and still comes back as 29.
std::int32_t volume_setting(float level) {
  // nearbyint rounds in the current mode, round-to-nearest-even by default; lrint too, but spelled out
  // here so the rule does not hang on the floating-point environment.
  const double scaled = static_cast<double>(level) * 100.0;
  const double down = std::floor(scaled);
  const double rest = scaled - down;
  double rounded = rest > 0.5 ? down + 1 : rest < 0.5 ? down : (std::fmod(down, 2.0) == 0 ? down : down + 1);
  return static_cast<std::int32_t>(rounded);
}

// Maps a kind's position in ETCList to its config key. SetAlarmContent repeats the same pairing by
// index, so both must change together. A number outside 0 to 3 falls to the all-alarms key.
CONFIGIDX OptionBtnInfo::SetEnum() const {
  switch (nType) {
    case 0: return CONFIGIDX::EVENTALARM;
    case 1: return CONFIGIDX::LASTDATEALARM;
    case 2: return CONFIGIDX::NOTICEALARM;
    case 3: return CONFIGIDX::ETCALARM;
    default: return CONFIGIDX::ALLALARM;
  }
}

// The panel and the two pages are parents of the later widgets, so the class must declare them
// first: members are initialised in declaration order, whatever the order of this list.
P_OPTION::P_OPTION(const LobbyPageContext& page)
    : p_Pop(page.root.add<platform::Panel>("P_OPTION")),
      obj_GameSetting(add_page(p_Pop, "obj_GameSetting")),
      obj_AlarmSetting(add_page(p_Pop, "obj_AlarmSetting")),
      lb_Version(add_version_label(obj_GameSetting, "lb_Version", -170)),
      lb_Store(add_version_label(obj_GameSetting, "lb_Store", 170)),
      btn_GameSetting(app::add_caption_button(p_Pop, "btn_GameSetting", "btn_small", "게임 설정", -115, 200)),
      btn_AlarmSetting(app::add_caption_button(p_Pop, "btn_AlarmSetting", "btn_small", "알림 설정", 115, 200)),
      btn_Bgm(add_switch(obj_GameSetting, "btn_Bgm", kSwitchX, kGameRowY[0])),
      sli_Bgm(obj_GameSetting, "sli_Bgm", kSliderX, kGameRowY[0]),
      btn_Effect(add_switch(obj_GameSetting, "btn_Effect", kSwitchX, kGameRowY[1])),
      sli_Effect(obj_GameSetting, "sli_Effect", kSliderX, kGameRowY[1]),
      btn_Voice(add_switch(obj_GameSetting, "btn_Voice", kSwitchX, kGameRowY[2])),
      sli_Voice(obj_GameSetting, "sli_Voice", kSliderX, kGameRowY[2]),
      btn_Vibrate(add_switch(obj_GameSetting, "btn_Vibrate", kSwitchX, kGameRowY[3])),
      btn_Night(add_switch(obj_AlarmSetting, "btn_Night", kAlarmSwitchX, kAlarmRowY[0])),
      btn_All(add_switch(obj_AlarmSetting, "btn_All", kAlarmSwitchX, kAlarmRowY[1])),
      btn_Notice(add_menu_button(p_Pop, "btn_Notice", "공지사항", -330)),
      btn_Tutorial(add_menu_button(p_Pop, "btn_Tutorial", "튜토리얼", -110)),
      btn_ServiceCenter(add_menu_button(p_Pop, "btn_ServiceCenter", "고객센터", 110)),
      btn_LogOut(add_menu_button(p_Pop, "btn_LogOut", "로그아웃", 330)),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "닫기", kWidth / 2 - 80, kHeight / 2 - 44)),
      alarms(obj_AlarmSetting, page.scene.routines(), page.scene.runtime().real_clock()),
      page_(page) {
  static constexpr const char* kKindNames[] = {"btn_Event", "btn_LastDate", "btn_NoticeAlarm", "btn_Etc"};
  for (int i = 0; i < 4; ++i) {
    // nType has to be set before OptionInit runs, because SetEnum derives the config key from it.
    // The row index i + 2 skips the night and all-alarms rows, and the handler captures i by
    // value, so each button keeps its own index.
    ETCList[i].nType = i;
    ETCList[i].btn_ETC = &add_switch(obj_AlarmSetting, kKindNames[i], kAlarmSwitchX, kAlarmRowY[i + 2]);
    ETCList[i].btn_ETC->add_handler("OnBtnSet", [this, i] { OnBtnSet(i); });
  }
  lay_out();
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);

  btn_GameSetting.add_handler("OnGameSetting", [this] { OnGameSetting(); });
  btn_AlarmSetting.add_handler("OnAlarmSetting", [this] { OnAlarmSetting(); });
  btn_Bgm.add_handler("OnBgm_Btn", [this] { OnBgm_Btn(); });
  btn_Effect.add_handler("OnEffect_Btn", [this] { OnEffect_Btn(); });
  btn_Voice.add_handler("OnVoice_Btn", [this] { OnVoice_Btn(); });
  btn_Vibrate.add_handler("OnVibrate", [this] { OnVibrate(); });
  btn_Night.add_handler("OnNight", [this] { OnNight(); });
  btn_All.add_handler("OnAllAgree", [this] { OnAllAgree(); });
  btn_Notice.add_handler("OnNotice", [this] { OnNotice(); });
  btn_Tutorial.add_handler("OnTutorial", [this] { OnTutorial(); });
  btn_ServiceCenter.add_handler("OnServiceCenter", [this] { OnServiceCenter(); });
  btn_LogOut.add_handler("OnLogOut", [this] { OnLogOut(); });
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
  // The sliders are connected before the settings are loaded, so OptionInit's set_value calls can
  // already run these handlers.
  sli_Bgm.set_on_change([this] { Bgm_Change(); });
  sli_Effect.set_on_change([this] { Effect_Change(); });
  sli_Voice.set_on_change([this] { Voice_Change(); });

  // What the dialog does when its objects start: the settings, the labels, then every state drawn
  // (off screen, so no toast).
  OptionInit();
  const app::cGlobalInfos& globals = page_.ctx.app.globals;
  lb_Version.set_text("VERSION : " + globals.m_strMainVersion);
  lb_Store.set_text("STORE : " + globals.m_strClientVersion);
  channel_state(bgm());
  channel_state(effect());
  channel_state(voice());
  btn_Vibrate.set_sprite_name(switch_sprite(bVibrate));
  Night_State(bNight);
  // With the all-alarms switch on, AllAgree also switches on and stores every kind; otherwise only
  // the kinds' sprites are drawn from their fields.
  if (bAll) {
    BtnState(true);
    AllAgree(true);
  } else {
    for (OptionBtnInfo& kind : ETCList) kind.btn_ETC->set_sprite_name(switch_sprite(kind.bOn));
  }
  OnGameSetting();

  page_.ctx.hooks.on_alarm_consent = [this](bool all, bool night) { take_consent(all, night); };
  // Closing by any way (the close button, the Back key) saves.
  page_.screen.popups.add_close_observer([this, alive = std::weak_ptr<char>(alive_)] {
    // The observer can outlive the dialog in the popup manager. The weak pointer expires together
    // with alive_, so this return comes before any use of the captured this.
    if (alive.expired()) return;
    // Other popups may close while this one stays open, so both tests are needed. Clearing
    // was_open_ before saving limits it to one save for each opening.
    if (was_open_ && !page_.screen.popups.is_open(p_Pop)) {
      was_open_ = false;
      OptionInfoSave();
    }
  });
}

P_OPTION::~P_OPTION() {
  // The hook captures this, so it is removed before the members go.
  page_.ctx.hooks.on_alarm_consent = nullptr;
  // The lobby ends (another scene, or the app quits): the settings keep what the dialog shows.
  OptionInfoSave();
}

void P_OPTION::lay_out() {
  auto& bg = app::add_background(p_Pop, "spr_Bg", "Popup_Bg", kWidth, kHeight);
  // The background is moved to index 0 first and the shade after it, which leaves the order shade,
  // background, then the other widgets.
  bg.set_sibling_index(0);
  app::add_shade(p_Pop).set_sibling_index(0);
  auto& title = p_Pop.add<platform::Label>("lb_Title", kTitle);
  title.set_font_size(32);
  title.set_position(0, kHeight / 2 - 40);
  title.set_colour(kColorOn);
  title.set_depth(2);
  btn_Close.set_size(100, 48);
  if (auto* text = btn_Close.find_as<platform::Label>("lb_Text")) text->set_font_size(20);
  for (platform::Button* tab : {&btn_GameSetting, &btn_AlarmSetting}) {
    tab->set_size(210, 56);
    tab->set_depth(2);
    // The selected tab is the disabled one, so greying would dim exactly the tab that should stand
    // out.
    tab->set_greyed_when_disabled(false);
    if (auto* text = tab->find_as<platform::Label>("lb_Text")) text->set_font_size(24);
  }
  static constexpr const char* kGameRows[] = {"배경음", "효과음", "음성", "진동"};
  static constexpr const char* kGameRowNames[] = {"lb_Bgm", "lb_Effect", "lb_Voice", "lb_Vibrate"};
  for (int i = 0; i < 4; ++i) add_row_label(obj_GameSetting, kGameRowNames[i], kGameRows[i], kRowLabelX, kGameRowY[i]);
  static constexpr const char* kAlarmRows[] = {"야간 알림 (21시~08시)", "전체 알림", "이벤트 알림",
                                               "만료 기간 알림", "공지 알림", "기타 알림"};
  static constexpr const char* kAlarmRowNames[] = {"lb_Night", "lb_All", "lb_Event", "lb_LastDate", "lb_NoticeAlarm",
                                                   "lb_Etc"};
  for (int i = 0; i < 6; ++i) {
    add_row_label(obj_AlarmSetting, kAlarmRowNames[i], kAlarmRows[i], kAlarmLabelX, kAlarmRowY[i]).set_font_size(22);
  }
  // The toasts in a column right of the switches, under its caption, cut at the page's bottom.
  auto& caption = obj_AlarmSetting.add<platform::Label>("lb_AlarmList", "알림 설정 내역");
  caption.set_position(kToastX, 138);
  caption.set_font_size(20);
  caption.set_colour(kColorOff);
  caption.set_depth(2);
  alarms.root.set_position(kToastX, 0);
  alarms.SV.set_position(0, -36);
  alarms.SV.set_clip_size(P_ALARM::kWidth + 8, 300);
  alarms.grid.set_position(0, 116);
}

platform::Node& P_OPTION::open() {
  EnablePOP(true);
  return p_Pop;
}

// The popup manager opens the panel first, because the toast list takes its depth from p_Pop
// afterwards. Each opening starts on the game page. Closing does no saving here: the close
// observer does it, so the Back key and the close button behave alike.
void P_OPTION::EnablePOP(bool OnOff) {
  if (OnOff) {
    page_.screen.popups.EnablePOP(true, p_Pop);
    // The toast list is a panel of its own: it goes just above the dialog.
    alarms.root.set_depth(p_Pop.depth() + 1);
    was_open_ = true;
    OnGameSetting();
    return;
  }
  page_.screen.popups.EnablePOP(false, p_Pop);
}

// Loads the fields from the config and brings the widgets in line with them. It runs at
// construction and again from take_consent, and it writes as well as reads: the slider handlers,
// KindState and Night_State store what they set.
void P_OPTION::OptionInit() {
  app::Config& config = page_.ctx.app.config;
  fBGM = static_cast<float>(config.getInt(CONFIGIDX::BGM)) / 100.0f;
  fEffect = static_cast<float>(config.getInt(CONFIGIDX::SOUND)) / 100.0f;
  fVoice = static_cast<float>(config.getInt(CONFIGIDX::VOICE)) / 100.0f;
  bNight = config.getInt(CONFIGIDX::NIGHT) != 0;
  bAll = config.getInt(CONFIGIDX::ALLALARM) != 0;
  for (OptionBtnInfo& kind : ETCList) kind.bOn = config.getInt(kind.SetEnum()) != 0;
  // The sliders take the volumes (a slider that moves runs its change, which gives the same fields).
  const float levels[] = {fBGM, fEffect, fVoice};
  sli_Bgm.set_value(levels[0]);
  sli_Effect.set_value(levels[1]);
  sli_Voice.set_value(levels[2]);
  // The levels are assigned again from the copy because a slider's change handler writes its own
  // value into these fields.
  fBGM = levels[0];
  fEffect = levels[1];
  fVoice = levels[2];
  // The config holds no separate on/off flag for a channel: a volume of 0 is what off means.
  bBgm = fBGM != 0;
  bEffect = fEffect != 0;
  bVoice = fVoice != 0;
  // Only the value 1 counts as on here, while the alarm keys accept anything other than 0.
  bVibrate = config.getInt(CONFIGIDX::OPTION_VIB) == 1;
  btn_Vibrate.set_sprite_name(switch_sprite(bVibrate));
  // Every kind follows the all-alarms switch after an initialisation.
  for (int i = 0; i < 4; ++i) KindState(i, bAll, false);
  Night_State(bNight);
}

// Applies a channel's on/off state to its switch, slider, config entry and sound. Moving the
// slider runs its change handler, which comes back here through slider_change; the nesting ends
// once the slider already has the wanted value.
void P_OPTION::channel_state(Channel c) {
  if (c.on) {
    c.button.set_sprite_name("Option_on");
    // Switching on a channel whose slider is at 0 gives full volume, since the earlier level is
    // not remembered: music at 40, switched off and on again, is stored as 100.
    if (c.slider.value() == 0) {
      c.slider.set_value(1);
      c.level = 1;
    }
  } else {
    c.button.set_sprite_name("Option_off");
    // The level is not set in this branch: the slider's move to 0 runs slider_change, which brings
    // the level to 0 as well.
    c.slider.set_value(0);
  }
  const std::int32_t stored = volume_setting(c.level);
  page_.ctx.app.config.setInt(c.key, stored);
  // The sound gets the rounded value, so what plays now equals what a later load restores: a level
  // of 0.374 is stored as 37 and played at 0.37.
  page_.ctx.app.sound.volume(c.channel, static_cast<float>(stored) / 100.0f);
}

// The slider drives the switch: dragging it to 0 turns the channel off, and any other position
// turns it on.
void P_OPTION::slider_change(Channel c) {
  c.level = c.slider.value();
  c.on = c.level != 0;
  channel_state(c);
}

void P_OPTION::OnBgm_Btn() {
  bBgm = !bBgm;
  channel_state(bgm());
}
void P_OPTION::OnEffect_Btn() {
  bEffect = !bEffect;
  channel_state(effect());
}
void P_OPTION::OnVoice_Btn() {
  bVoice = !bVoice;
  channel_state(voice());
}
void P_OPTION::Bgm_Change() { slider_change(bgm()); }
void P_OPTION::Effect_Change() { slider_change(effect()); }
void P_OPTION::Voice_Change() { slider_change(voice()); }

void P_OPTION::OnVibrate() {
  bVibrate = !bVibrate;
  btn_Vibrate.set_sprite_name(switch_sprite(bVibrate));
  page_.ctx.app.config.setInt(CONFIGIDX::OPTION_VIB, bVibrate ? 1 : 0);
  // Switching it on gives a short buzz, so the player feels the choice (the desktop logs it).
  if (bVibrate && page_.ctx.device) page_.ctx.device->vibrate();
}

void P_OPTION::OnNight() { Night_State(!bNight); }

// Used for presses and for loading alike. The field must change before the toast is added, because
// SetAlarmContent reads bNight to choose between consent and refusal.
void P_OPTION::Night_State(bool isOn) {
  bNight = isOn;
  btn_Night.set_sprite_name(switch_sprite(bNight));
  if (shown()) add_toast(CONFIGIDX::NIGHT);
  page_.ctx.app.config.setInt(CONFIGIDX::NIGHT, bNight ? 1 : 0);
}

void P_OPTION::OnAllAgree() {
  bAll = !bAll;
  BtnState(bAll);
  AllAgree(bAll);
}

// Callers must have set bAll to the same value as bOn, because the kinds follow the parameter
// while the toast and the all-alarms entry read bAll. The four kinds change together under a
// single toast.
void P_OPTION::AllAgree(bool bOn) {
  app::Config& config = page_.ctx.app.config;
  for (OptionBtnInfo& kind : ETCList) {
    kind.bOn = bOn;
    kind.btn_ETC->set_sprite_name(switch_sprite(bOn));
    config.setInt(kind.SetEnum(), bOn ? 1 : 0);
  }
  if (shown()) add_toast(CONFIGIDX::ALLALARM);
  config.setInt(CONFIGIDX::ALLALARM, bAll ? 1 : 0);
}

void P_OPTION::BtnState(bool isOn) { btn_All.set_sprite_name(switch_sprite(isOn)); }

// Keeps the all-alarms switch consistent with the kinds and expects the changed kind's bOn to be
// set already. Switching one kind off clears bAll and leaves the other three alone; switching on
// the last missing kind sets it. A partly switched-on set leaves bAll as it is, so OptionInit can
// go through the kinds one at a time without losing a true value.
void P_OPTION::All_Btn(bool isOn) {
  if (isOn) {
    bool all_on = true;
    for (const OptionBtnInfo& kind : ETCList) all_on = all_on && kind.bOn;
    if (all_on) bAll = true;
  } else {
    bAll = false;
  }
  BtnState(bAll);
  page_.ctx.app.config.setInt(CONFIGIDX::ALLALARM, bAll ? 1 : 0);
}

void P_OPTION::OnBtnSet(int index) { KindState(index, !ETCList[index].bOn, true); }

// `pressed` separates the player's press from a load: only a press may add a toast. All_Btn can
// change the all-alarms switch as a consequence, but that adds no toast of its own.
void P_OPTION::KindState(int index, bool isOn, bool pressed) {
  OptionBtnInfo& kind = ETCList[index];
  kind.bOn = isOn;
  kind.btn_ETC->set_sprite_name(switch_sprite(isOn));
  All_Btn(isOn);
  if (pressed && shown()) add_toast(kind.SetEnum());
  page_.ctx.app.config.setInt(kind.SetEnum(), isOn ? 1 : 0);
}

void P_OPTION::OnGameSetting() {
  obj_GameSetting.set_active(true);
  obj_AlarmSetting.set_active(false);
  // The current page's tab is disabled and the other enabled, so the disabled state shows where
  // the player is and a second press does nothing.
  btn_AlarmSetting.set_enabled(true);
  btn_GameSetting.set_enabled(false);
  if (auto* on = btn_GameSetting.find_as<platform::Label>("lb_Text")) {
    on->set_colour(kColorOn);
    on->set_outline(true, kOutline);
  }
  if (auto* off = btn_AlarmSetting.find_as<platform::Label>("lb_Text")) {
    off->set_colour(kColorOff);
    off->set_outline(false);
  }
}

void P_OPTION::OnAlarmSetting() {
  obj_AlarmSetting.set_active(true);
  obj_GameSetting.set_active(false);
  btn_GameSetting.set_enabled(true);
  btn_AlarmSetting.set_enabled(false);
  if (auto* off = btn_GameSetting.find_as<platform::Label>("lb_Text")) {
    off->set_colour(kColorOff);
    off->set_outline(false);
  }
  if (auto* on = btn_AlarmSetting.find_as<platform::Label>("lb_Text")) {
    on->set_colour(kColorOn);
    on->set_outline(true, kOutline);
  }
}

void P_OPTION::OnNotice() { page_.manager.OnNotice(); }
void P_OPTION::OnTutorial() { page_.manager.OnTutorial(); }
void P_OPTION::OnServiceCenter() { page_.screen.msg.EnablePOP(true, kServiceSoon, "OnExit"); }
// Only opens the question; no log-out happens in this handler.
void P_OPTION::OnLogOut() { page_.screen.choice.EnablePOP(true, app::ScreenServices::kLogOutQuestion, "OnLogOut"); }
void P_OPTION::OnClose() { EnablePOP(false); }

// The handlers store each change as it is made; this writes the whole set once more from the
// fields. It is also where the player's alarm changes go to the server, so several presses during
// one visit lead to at most one report.
void P_OPTION::OptionInfoSave() {
  app::Config& config = page_.ctx.app.config;
  config.setInt(CONFIGIDX::BGM, volume_setting(fBGM));
  config.setInt(CONFIGIDX::SOUND, volume_setting(fEffect));
  config.setInt(CONFIGIDX::VOICE, volume_setting(fVoice));
  config.setInt(CONFIGIDX::OPTION_VIB, bVibrate ? 1 : 0);
  config.setInt(CONFIGIDX::NIGHT, bNight ? 1 : 0);
  config.setInt(CONFIGIDX::ALLALARM, bAll ? 1 : 0);
  for (const OptionBtnInfo& kind : ETCList) config.setInt(kind.SetEnum(), kind.bOn ? 1 : 0);
  report_consents();
}

// Reads the current fields, so a toast must be requested after the change. A key that is not an
// alarm setting gives the empty text.
std::string P_OPTION::SetAlarmContent(CONFIGIDX type) const {
  bool state = false;
  switch (type) {
    case CONFIGIDX::NIGHT: state = bNight; break;
    case CONFIGIDX::ALLALARM: state = bAll; break;
    case CONFIGIDX::EVENTALARM: state = ETCList[0].bOn; break;
    case CONFIGIDX::LASTDATEALARM: state = ETCList[1].bOn; break;
    case CONFIGIDX::NOTICEALARM: state = ETCList[2].bOn; break;
    case CONFIGIDX::ETCALARM: state = ETCList[3].bOn; break;
    default: return {};
  }
  // local_time may be unset; the stamp then uses a default LocalTime.
  const LocalTime now = page_.ctx.local_time ? page_.ctx.local_time() : LocalTime{};
  return alarm_confirmation(type, state, now);
}

void P_OPTION::add_toast(CONFIGIDX key) { alarms.SetList(SetAlarmContent(key)); }

// OptionInit reads both flags from the config again, so the config must hold the new answers
// before this hook is called. It then copies the all-alarms answer to the four kinds, and the
// report goes out with the complete set.
void P_OPTION::take_consent(bool all, bool night) {
  bAll = all;
  bNight = night;
  OptionInit();
  report_consents();
}

// Sends the six consents with the user's id when they differ from the last set sent. Switching the
// night alarm on and off again within one visit therefore sends nothing if the earlier set was
// already reported.
void P_OPTION::report_consents() {
  const net::AlarmConsentFields now{page_.ctx.app.globals.nUniqueID, bNight,          bAll,         ETCList[0].bOn,
                                    ETCList[1].bOn,                  ETCList[2].bOn, ETCList[3].bOn};
  // The server keeps the last report; an unchanged set is not sent again.
  if (reported_ && *reported_ == now) return;
  // Without a connection reported_ keeps its old value, so the next save tries again.
  if (!page_.ctx.socket.IsConnected()) return;
  page_.ctx.socket.SendMsg(net::req_AlarmConsent(now));
  reported_ = now;
}

}  // namespace gostop::lobby
