/*
 * Decides at construction whether the warning is visible, then fades it and triggers the automatic
 * login. The decision passes through `bFirstWarning` in the shared globals, which the constructor
 * may set and `Start()` reads. The routine runs even with the warning hidden, since the login
 * callback hangs on its end.
 */
#include "app/scenes/warning_scene.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/label.h"

namespace gostop::app {

namespace {
constexpr const char* kWarningText =
    "본 게임은 청소년이용불가 게임물입니다.\n과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.";
}

WarningScene::WarningScene(platform::Scene& scene, platform::Node& ui_root, AppContext& app,
                           WarningSettings settings, std::function<void()> on_auto_login)
    : p_Waring(ui_root.add<platform::Panel>("p_Waring")),
      Tex_Img(p_Waring.add<platform::Sprite>("Tex_Img")),
      scene_(scene),
      app_(app),
      settings_(std::move(settings)),
      on_auto_login_(std::move(on_auto_login)) {
  p_Waring.set_depth(900);
  Tex_Img.set_sprite_name("warning_notice");
  Tex_Img.set_size(1280, 720);
  Tex_Img.add<platform::Label>("lb_Warning", kWarningText);
  // The emptiness test keeps a missing saved login id from matching when no account is reserved.
  const bool reserved = !settings_.reserved_account.empty() &&
                        app_.config.getString(CONFIGIDX::LOGIN_ID) == settings_.reserved_account;
  if (settings_.desktop_build || reserved) {
    app_.globals.bFirstWarning = true;
    p_Waring.set_active(false);
  }
}

void WarningScene::Start() {
  scene_.routines().start(FadeRoutine());
  if (app_.globals.bFirstWarning) {
    Tex_Img.set_active(false);
  } else {
    // The flag lives in the app context, so a login scene built later finds it set and hides the
    // image.
    app_.globals.bFirstWarning = true;
  }
}

platform::Routine WarningScene::FadeRoutine() {
  co_await platform::wait_realtime(settings_.fTimer);
  const platform::RealClock& clock = scene_.runtime().real_clock();
  while (Tex_Img.alpha() > 0) {
    // A frame of 0.02 s takes off 0.01, so a fade from alpha 1 lasts about 2 s after the wait.
    Tex_Img.set_alpha(Tex_Img.alpha() - static_cast<float>(clock.delta()) * kFadePerSecond);
    if (Tex_Img.alpha() <= 0) break;
    co_await platform::next_frame();
  }
  Tex_Img.set_alpha(0);
  Tex_Img.set_active(false);
  finished_ = true;
  // Here 0 means on. The callback may be empty, and `finished_` is already true when it runs.
  if (app_.config.getInt(CONFIGIDX::AUTO_LOGIN) == 0 && on_auto_login_) on_auto_login_();
}

}  // namespace gostop::app
