#include "lobby/marketing/marketing_dialog.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::lobby {

using app::CONFIGIDX;

P_MARKETING::P_MARKETING(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent)
    : p_Pop(parent.add<platform::Panel>("P_MARKETING")),
      btn_Marketing(app::add_caption_button(p_Pop, "btn_Marketing", "checkoff", "마케팅 정보 알림 동의", 0, 60)),
      btn_Night(app::add_caption_button(p_Pop, "btn_Night", "checkoff", "야간 알림 동의 (21시~08시)", 0, 0)),
      btn_Start(app::add_caption_button(p_Pop, "btn_Start", "btn_small", "선택 동의", -110, -120)),
      btn_AllStart(app::add_caption_button(p_Pop, "btn_AllStart", "btn_ok", "전체 동의", 110, -120)),
      ctx_(ctx),
      screen_(screen) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 620, 400).set_sibling_index(0);
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  btn_Marketing.add_handler("OnAgree_Marketing", [this] { OnAgree_Marketing(); });
  btn_Night.add_handler("OnAgree_Night", [this] { OnAgree_Night(); });
  btn_Start.add_handler("OnStart", [this] { OnStart(); });
  btn_AllStart.add_handler("OnAllStart", [this] { OnAllStart(); });
}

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
  bFirst = true;
  app::Config& config = ctx_.app.config;
  config.setInt(CONFIGIDX::ALLALARM, bMarketing ? 1 : 0);
  config.setInt(CONFIGIDX::NIGHT, bNight ? 1 : 0);
  config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
  EnablePOP(false);
  if (ctx_.hooks.on_alarm_consent) ctx_.hooks.on_alarm_consent(bMarketing, bNight);
}

void P_MARKETING::OnAllStart() {
  btn_Marketing.set_sprite_name("checkon");
  btn_Night.set_sprite_name("checkon");
  bMarketing = true;
  bNight = true;
  OnStart();
}

}  // namespace gostop::lobby
