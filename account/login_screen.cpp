/*
 * Assembles the login scene and connects its parts, which reach one another through callbacks into
 * this object. The constructor builds them, puts the screen in the context's slot, drops the old
 * connection and starts the music; Start then runs the parts that have a screen start. Named
 * actions registered with the message dialog lead the player's answers back to login, registration
 * or adult verification.
 */
#include "account/login_screen.h"

#include "app/dialogs/dialog_widgets.h"
#include "app/sound/sound_idx.h"
#include "platform/runtime/runtime.h"

namespace gostop::account {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;
using app::CONFIGIDX;

// Visits the whole tree, including children of buttons. Buttons added after the call stay without
// the sound until it is run again.
void give_click_sounds(platform::Node& root) {
  if (auto* button = root.as<platform::Button>()) button->set_click_sound(app::kButtonClickSound);
  for (const auto& child : root.children()) give_click_sounds(*child);
}

// The callbacks given to `login` name `terms`, `reg`, `membership` and `adult`, which are built
// after it, and the one given to `adult` names `web`. They may therefore be called only once
// construction has finished. Passing callbacks also lets parts that need each other be built in
// sequence.
LoginScreen::LoginScreen(AccountContext& context, platform::Scene& scene, app::ScreenServices& services,
                         app::WarningSettings warning_settings)
    : ctx(context),
      screen(services),
      root(scene.ui().add<platform::Node>(kRootName)),
      login(ctx, scene, screen, root,
            LoginHooks{[this](int type) { terms.EnablePOP(true, type); }, [this] { reg.EnablePOP(true); },
                       [this] {
                         // Joining registers an account: the terms of use come first, as for the
                         // registration button.
                         if (ctx.app.config.getInt(CONFIGIDX::FIRST_TOU) != 1) {
                           terms.EnablePOP(true, 1);
                         } else {
                           membership.EnablePOP(true);
                         }
                       },
                       [this] { adult.EnablePOP(true); }}),
      reg(ctx, screen, root, login),
      membership(ctx, screen, root, login, reg),
      terms(ctx, screen, root,
            P_TERMS_OF_USE::Next{[this] { login.CheckLogin(); },
                                 [this] {
                                   login.CheckPhoneNumber();
                                   reg.EnablePOP(true);
                                 }}),
      adult(screen, root,
            [this](const std::string& birth, const std::string& number, const std::string& name) {
              web.WebCoroutineAdult(birth, number, name, std::to_string(ctx.app.globals.nUniqueID));
            }),
      web(ctx, screen, scene.routines(), adult),
      phone(ctx, scene, login, reg),
      permission(ctx, screen),
      warning(scene, root, ctx.app, std::move(warning_settings), [this] { login.OnLogin(); }) {
  ctx.g_Instance = this;
  // Every visit to the login screen starts with a fresh connection.
  ctx.socket.ServerDisConnect();
  give_click_sounds(root);
  app::Config& config = ctx.app.config;
  // The settings hold percentages: a stored 70 becomes 0.70. Channel 1 carries the effects and
  // channel 0 the music, whose volume is set before it starts.
  ctx.app.sound.volume(1, static_cast<float>(config.getInt(CONFIGIDX::SOUND)) / 100.0f);
  ctx.app.sound.volume(0, static_cast<float>(config.getInt(CONFIGIDX::BGM)) / 100.0f);
  ctx.app.sound.stop(0);
  ctx.app.sound.play(0, app::SOUNDIDX::BGM, true);
  register_actions();
  hint_hook_ = scene.runtime().hooks().add(0, [this] { reg.update_hints(); });
}

LoginScreen::~LoginScreen() {
  // The hook calls into `reg`, so it is removed before the members are destroyed.
  hint_hook_.reset();
  // The slot is cleared only if it still points here; a newer screen may already have registered
  // itself.
  if (ctx.g_Instance == this) ctx.g_Instance = nullptr;
}

void LoginScreen::register_actions() {
  app::DialogActions& actions = screen.msg.actions();
  actions.add("OnDownload", [this](app::ActionDialog& dialog) {
    ctx.device.open_url(ctx.settings.store_page);
    dialog.close();
  });
  actions.add("OnJoin", [this](app::ActionDialog&) { reg.SendRegister(); });
  actions.add("OnAdultSuc", [this](app::ActionDialog& dialog) {
    dialog.close();
    ctx.app.control.call_load_scene("Lobby");
  });
  // Leaving adult verification closes both dialogs and stops the loading overlay, so the login
  // screen can be used again.
  actions.add("OnOffAdult", [this](app::ActionDialog& dialog) {
    dialog.close();
    adult.EnablePOP(false);
    screen.loading.StopLoading();
  });
  actions.add("OnLogin", [this](app::ActionDialog& dialog) {
    login.CheckLogin();
    dialog.close();
  });
}

// `login` goes first because it fills in the saved id and password, and the callback held by
// `warning` calls OnLogin, which refuses empty fields.
void LoginScreen::Start() {
  login.Start();
  phone.Start();
  permission.Start();
  warning.Start();
}

void LoginScreen::OfferAdultVerification() {
  // CheckLogin disabled the button when it sent the login, so without this the player could not
  // try again.
  login.btn_Login.set_enabled(true);
  adult.EnablePOP(true);
}

}  // namespace gostop::account
