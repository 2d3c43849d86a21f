/*
 * Builds the consent popup and carries the player's answer into the config. The check buttons flip
 * a flag and swap their own sprite, and nothing is stored until a confirm button leads to OnStart.
 * OnStart writes the flags, closes the popup and then calls the consent hook. The button handlers
 * capture this, so the object must keep its address and outlive any press.
 */
#include "lobby/marketing/marketing_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::lobby {

using app::CONFIGIDX;

P_MARKETING::P_MARKETING(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent)
    : p_Pop(parent.add<platform::Panel>("P_MARKETING")),
      btn_Marketing(app::add_caption_button(p_Pop, "btn_Marketing", "checkoff", "마케팅 정보 알림 동의", 0, 22)),
      btn_Night(app::add_caption_button(p_Pop, "btn_Night", "checkoff", "야간 알림 동의 (21시~08시)", 0, -42)),
      btn_Start(app::add_caption_button(p_Pop, "btn_Start", "btn_small", "선택 동의", -115, -130)),
      btn_AllStart(app::add_caption_button(p_Pop, "btn_AllStart", "btn_ok", "전체 동의", 115, -130)),
      ctx_(ctx),
      screen_(screen) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 620, 400).set_sibling_index(0);
  // The screen behind the dialog is shaded while it is open.
  auto& shade = app::add_background(p_Pop, "spr_Shade", "dim_popup_bg", 1280, 720);
  shade.set_depth(-1);
  shade.set_sibling_index(0);
  lay_out();
  // The panel is built at the popups' hidden x, so constructing the dialog does not show it.
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  btn_Marketing.add_handler("OnAgree_Marketing", [this] { OnAgree_Marketing(); });
  btn_Night.add_handler("OnAgree_Night", [this] { OnAgree_Night(); });
  btn_Start.add_handler("OnStart", [this] { OnStart(); });
  btn_AllStart.add_handler("OnAllStart", [this] { OnAllStart(); });
}

void P_MARKETING::lay_out() {
  auto& title = p_Pop.add<platform::Label>("lb_Title", kTitle);
  title.set_font_size(30);
  title.set_position(0, 140);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  auto& info = p_Pop.add<platform::Label>("lb_Info", kInfo);
  info.set_font_size(20);
  info.set_position(0, 88);
  info.set_depth(2);
  info.set_colour({0.85f, 0.90f, 0.88f, 1});
  // Each check button is a wide row: its box at the left end, the caption right after the box.
  for (platform::Button* check : {&btn_Marketing, &btn_Night}) {
    check->set_size(kCheckWidth, kCheckHeight);
    if (auto* caption = check->find_as<platform::Label>("lb_Text")) {
      caption->set_font_size(22);
      caption->set_pivot(platform::Pivot::left);
      caption->set_align(platform::TextAlign::left);
      // Positions count from the button's centre: -220 is the left edge, 31.2 passes the box and
      // 14 is the gap, so the caption starts at x = -174.8.
      caption->set_position(-kCheckWidth / 2 + kCheckHeight * 0.6f + 14, 0);
    }
  }
  for (platform::Button* button : {&btn_Start, &btn_AllStart}) {
    button->set_size(200, 64);
    if (auto* caption = button->find_as<platform::Label>("lb_Text")) caption->set_font_size(26);
  }
}

// Loads the answered mark, any non-zero value counting as answered. It does not open the popup;
// that is left to the caller.
void P_MARKETING::Start() { bFirst = ctx_.app.config.getInt(CONFIGIDX::FIRST_MARKETING) != 0; }

bool P_MARKETING::is_open() const { return screen_.popups.is_open(p_Pop); }

void P_MARKETING::EnablePOP(bool OnOff) { screen_.popups.EnablePOP(OnOff, p_Pop); }

void P_MARKETING::OnAgree_Marketing() {
  bMarketing = !bMarketing;
  btn_Marketing.set_sprite_name(bMarketing ? "checkon" : "checkoff");
}

void P_MARKETING::OnAgree_Night() {
  bNight = !bNight;
  btn_Night.set_sprite_name(bNight ? "checkon" : "checkoff");
}

void P_MARKETING::OnStart() {
  // Ticking just the first box stores ALLALARM 1 and NIGHT 0; leaving both empty is also an answer
  // and still sets FIRST_MARKETING.
  bFirst = true;
  app::Config& config = ctx_.app.config;
  config.setInt(CONFIGIDX::ALLALARM, bMarketing ? 1 : 0);
  config.setInt(CONFIGIDX::NIGHT, bNight ? 1 : 0);
  config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
  EnablePOP(false);
  // The hook may be unset, hence the test. It runs last, when the config already holds the new
  // values.
  if (ctx_.hooks.on_alarm_consent) ctx_.hooks.on_alarm_consent(bMarketing, bNight);
}

void P_MARKETING::OnAllStart() {
  btn_Marketing.set_sprite_name("checkon");
  btn_Night.set_sprite_name("checkon");
  // The flags are set, not toggled, so a box already ticked stays ticked. OnStart reads them, so
  // they must be set before it runs.
  bMarketing = true;
  bNight = true;
  OnStart();
}

}  // namespace gostop::lobby
