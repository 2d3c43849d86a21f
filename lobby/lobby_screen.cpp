/*
 * Assembles the lobby scene and ties its lifetime to the shared context: construction publishes
 * the screen and its my-info hook, and destruction withdraws them. Start() is separate, so
 * requests go out only once everything is built.
 */
#include "lobby/lobby_screen.h"

#include "app/dialogs/dialog_widgets.h"
#include "app/sound/sound_idx.h"

namespace gostop::lobby {

namespace {
void give_click_sounds(platform::Node& node) {
  if (auto* button = node.as<platform::Button>()) button->set_click_sound(app::kButtonClickSound);
  for (const auto& child : node.children()) give_click_sounds(*child);
}
}  // namespace

LobbyScreen::LobbyScreen(LobbyContext& context, platform::Scene& scene, app::ScreenServices& services)
    : ctx(context),
      screen(services),
      root(scene.ui().add<platform::Node>(kRootName)),
      manager(ctx, scene, screen, root),
      marketing(ctx, screen, root),
      pages(ctx, scene, screen, root, manager),
      myinfo(ctx, screen, root, manager),
      limit_msg(screen, root, [this] { ctx.app.globals.ApplicationQuit(); }) {
  ctx.g_Instance = this;
  ctx.hooks.dialogs["OnMyInfo"] = [this]() -> platform::Node* { return &myinfo.open(); };
  // Walks the tree as it stands now, so it must follow the construction of the dialogs; buttons
  // added later get no sound here.
  give_click_sounds(root);
  app::Config& config = ctx.app.config;
  // The setting is a percentage: 50 becomes 0.5.
  ctx.app.sound.volume(1, static_cast<float>(config.getInt(app::CONFIGIDX::SOUND)) / 100.0f);
  ctx.app.sound.volume(0, static_cast<float>(config.getInt(app::CONFIGIDX::BGM)) / 100.0f);
  ctx.app.sound.stop(0);
  ctx.app.sound.play(0, app::SOUNDIDX::BGM_LOBBY, true);
}

LobbyScreen::~LobbyScreen() {
  ctx.hooks.dialogs.erase("OnMyInfo");
  // Clears the slot only if it still points here, leaving a newer screen's registration intact.
  if (ctx.g_Instance == this) ctx.g_Instance = nullptr;
}

void LobbyScreen::Start() {
  manager.Start();
  marketing.Start();
  if (!marketing.bFirst) marketing.EnablePOP(true);
}

}  // namespace gostop::lobby
