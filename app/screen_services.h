// The service objects every screen carries: loading overlay, message and choice dialogs, the dialog
// stack with the back key, and the logout dialog.
#pragma once

#include <functional>
#include <string>

#include "app/app_context.h"
#include "app/dialogs/choice_dialog.h"
#include "app/dialogs/loading_overlay.h"
#include "app/dialogs/logout_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/dialogs/popup_manager.h"
#include "platform/ui/node.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"

namespace gostop::app {

// One set per scene, owned by the scene together with its ui tree (and destroyed before the tree:
// the destructor takes its nodes out of it). Server-message handlers reach the current scene's set
// through the client context, which is what the per-screen instance slots were for.
//
// Every button under the scene's ui root plays its click sound when clicked, on the effects channel
// at the effect volume; with the effects switched off (muted or at volume 0) clicks are silent.
//
// The built-in actions are registered here: P_Msg "OnExit", "OnGoLogin", "OnQuit"; P_ChoiceMsg
// "OnExit", "OnLogOut", "OnQuitGame". Features add theirs to `msg.actions()` and `choice.actions()`.
class ScreenServices {
 public:
  // Order of the per-frame hook among the runtime's update hooks (app frame before the screens).
  static constexpr int kUpdateOrder = -100;
  static constexpr const char* kQuitGameQuestion = "게임을 종료하시겠습니까?";
  static constexpr const char* kLogOutQuestion = "로그아웃 하시겠습니까?";
  static constexpr const char* kCopied = "복사가 완료되었습니다.";
  // The channel of the buttons' click sounds: effects (popups, notifications), at the effect volume.
  static constexpr int kClickSoundChannel = 1;

  // `scene` is the name of the scene these belong to ("Login", "Lobby", "Game").
  ScreenServices(AppContext& app, platform::Node& ui_root, std::string scene);
  ~ScreenServices();
  ScreenServices(const ScreenServices&) = delete;
  ScreenServices& operator=(const ScreenServices&) = delete;

  // Once per frame: `dt` and `smoothed_dt` of the game clock, `back_released` whether the back key
  // was released this frame.
  void update(double dt, double smoothed_dt, bool back_released = false);
  // Registers update() as a per-frame hook of `runtime` (game clock, back key), kept until these
  // services are destroyed.
  void attach(platform::Runtime& runtime);
  // The back key, on release: closes the topmost dialog; with none open, quits on the login screen
  // at once, asks whether to quit in the lobby, asks whether to log out in the game.
  void on_back_key();
  // A screen with a dialog of its own that must handle the back key itself while it is shown (the
  // mini game asks for confirmation) installs this; it returns whether it took the key.
  void set_back_key_interceptor(std::function<bool()> interceptor) { back_interceptor_ = std::move(interceptor); }

  // Puts `text` on the clipboard and tells the player so.
  void clipboard(const std::string& text);

  const std::string& scene() const { return scene_; }

  PopupManager popups;
  P_Msg msg;
  P_ChoiceMsg choice;
  PANEL_Loading loading;
  LogOut logout;

 private:
  void register_builtin_actions();
  void log_out_to_login();

  AppContext& app_;
  platform::Node& ui_root_;
  std::string scene_;
  std::function<bool()> back_interceptor_;
  platform::UpdateHooks::Registration hook_;
};

// Builds a scene's set as one of the scene's objects, under its ui root and named after it, and runs
// it every frame of the scene's runtime. For the scene factories of the client.
ScreenServices& add_screen_services(AppContext& app, platform::Scene& scene);

// The current scene's set (what the per-screen instance slots answered), or null when the current
// scene has none or no scene is loaded yet.
ScreenServices* current_screen_services(platform::Runtime& runtime);

}  // namespace gostop::app
