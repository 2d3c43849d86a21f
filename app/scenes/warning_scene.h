// The gambling-content warning of the login screen and the automatic login after it has faded.
#pragma once

#include <functional>
#include <string>

#include "app/app_context.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::app {

// Build settings of the warning.
struct WarningSettings {
  double fTimer = 3.0;            // seconds of real time the warning stays before it fades
  std::string reserved_account;   // a saved login id equal to this skips the warning; empty: none
  bool desktop_build = cGlobalInfos::IsPlatformPC();
};

// WarningScene: the panel `p_Waring` with the image `Tex_Img`. The warning shows once per run (and
// never on a desktop build or for the reserved account). Whether shown or not, the fade routine waits
// `fTimer` seconds of real time, lowers the image's alpha by half the frame time each frame until 0,
// hides it and then, with automatic login on (AUTO_LOGIN = 0), calls `on_auto_login`.
class WarningScene {
 public:
  static constexpr float kFadePerSecond = 0.5f;

  // Builds "p_Waring/Tex_Img" under `ui_root` and applies the start rules; Start() begins the fade.
  WarningScene(platform::Scene& scene, platform::Node& ui_root, AppContext& app, WarningSettings settings,
               std::function<void()> on_auto_login);

  void Start();
  // The fade routine has run to its end.
  bool finished() const { return finished_; }

  platform::Panel& p_Waring;
  platform::Sprite& Tex_Img;

 private:
  platform::Routine FadeRoutine();

  platform::Scene& scene_;
  AppContext& app_;
  WarningSettings settings_;
  std::function<void()> on_auto_login_;
  bool finished_ = false;
};

}  // namespace gostop::app
