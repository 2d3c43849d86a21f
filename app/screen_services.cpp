/*
 * Ties one scene's dialogs to the client's controls, sound and back key. Each frame the hook feeds
 * `update()`, which advances the loading overlay and passes a released back key to
 * `on_back_key()`. That either closes a dialog or opens a question, whose answer runs an action
 * registered by name at construction. The dialogs live as nodes under the scene's ui root, so this
 * object must be destroyed while that root still exists.
 */
#include "app/screen_services.h"

#include "platform/ui/button.h"

namespace gostop::app {

// `popups` and `msg` are declared ahead of the members that take them. The logout lambdas use
// `app_`, which is set only afterwards, so they must not run during construction.
ScreenServices::ScreenServices(AppContext& app, platform::Node& ui_root, std::string scene)
    : msg(ui_root, popups, app.log),
      choice(ui_root, popups, app.log),
      loading(ui_root, msg),
      logout(ui_root, popups, {[this] { log_out_to_login(); }, [this] { app_.globals.ApplicationQuit(); }}),
      app_(app),
      ui_root_(ui_root),
      scene_(std::move(scene)) {
  register_builtin_actions();
  ui_root_.set_click_observer([&sound = app_.sound](const platform::Button& button) {
    if (!button.click_sound().empty()) sound.play_clip(kClickSoundChannel, button.click_sound());
  });
}

ScreenServices::~ScreenServices() {
  // Hook and click observer go first, so neither can fire while the dialogs are being taken down.
  hook_.reset();
  ui_root_.set_click_observer({});
  // Nodes are removed in the reverse of their construction order; one without a parent is skipped.
  for (platform::Node* node : {&logout.root, static_cast<platform::Node*>(&loading.root), &choice.root, &msg.root}) {
    if (platform::Node* parent = node->parent()) parent->destroy_child(*node);
  }
}

void ScreenServices::log_out_to_login() {
  app_.control.call_set_logout();
  app_.control.call_disconnect();
  app_.control.call_load_scene("Login");
}

// The names are the link to the dialogs: `on_back_key()` passes "OnQuitGame" and "OnLogOut" as
// text, so a rename must be made in both places.
void ScreenServices::register_builtin_actions() {
  msg.actions().add("OnGoLogin", [this](ActionDialog&) {
    app_.control.call_disconnect();
    app_.control.call_set_logout();
    app_.control.call_load_scene("Login");
  });
  msg.actions().add("OnQuit", [this](ActionDialog&) { app_.globals.ApplicationQuit(); });

  choice.actions().add("OnLogOut", [this](ActionDialog& dialog) {
    app_.control.call_set_logout();
    app_.control.call_disconnect();
    dialog.close();
    app_.control.call_load_scene("Login");
  });
  choice.actions().add("OnQuitGame", [this](ActionDialog&) {
    app_.control.call_set_logout();
    app_.globals.ApplicationQuit();
  });
}

void ScreenServices::update(double dt, double smoothed_dt, bool back_released) {
  loading.update(dt, smoothed_dt);
  if (back_released) on_back_key();
}

void ScreenServices::attach(platform::Runtime& runtime) {
  // Captures `runtime` by reference, so it must outlive the hook. Attaching again replaces the
  // earlier registration.
  hook_ = runtime.hooks().add(kUpdateOrder, [this, &runtime] {
    const auto& clock = runtime.game_clock();
    update(clock.delta(), clock.smoothed_delta(), runtime.keys().was_released(platform::Key::back));
  });
}

void ScreenServices::on_back_key() {
  if (platform::Node* top = popups.topmost()) {
    // The interceptor is asked only while some dialog is open; returning true leaves that dialog
    // as it is.
    if (back_interceptor_ && back_interceptor_()) return;
    popups.EnablePOP(false, *top);
    // One press closes one dialog and stops here, so it cannot also quit or open a question.
    return;
  }
  if (scene_ == "Login") {
    app_.globals.ApplicationQuit();
  } else if (scene_ == "Lobby") {
    choice.EnablePOP(true, kQuitGameQuestion, "OnQuitGame");
  } else {
    choice.EnablePOP(true, kLogOutQuestion, "OnLogOut");
  }
}

void ScreenServices::clipboard(const std::string& text) {
  app_.control.call_set_clipboard(text);
  msg.EnablePOP(true, kCopied, "OnExit");
}

ScreenServices& add_screen_services(AppContext& app, platform::Scene& scene) {
  auto& services = scene.emplace<ScreenServices>(app, scene.ui(), scene.name());
  services.attach(scene.runtime());
  return services;
}

// Looks the set up afresh on each call; callers should not keep the pointer across a scene change,
// as the set belongs to its scene.
ScreenServices* current_screen_services(platform::Runtime& runtime) {
  platform::Scene* scene = runtime.scenes().current();
  return scene ? scene->find_object<ScreenServices>() : nullptr;
}

}  // namespace gostop::app
