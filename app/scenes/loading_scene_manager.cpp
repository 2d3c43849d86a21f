/*
 * Builds the loading screen's gauge and light and drives them from one coroutine. The constructor
 * creates the nodes and starts the routine, which then shares `load_`, the two sprites and a local
 * timer across frames. The fill stored in the gauge is itself the state of the blend: each frame
 * starts from the fill the last one left. The load cannot activate its scene until the routine has
 * filled the gauge.
 */
#include "app/scenes/loading_scene_manager.h"

#include <stdexcept>

#include "platform/runtime/runtime.h"

namespace gostop::app {

float lerp_clamped(float from, float to, float t) {
  // Written as a negated test so that a NaN `t` also gives `from`.
  if (!(t > 0)) return from;
  // Returning `to` itself avoids rounding in the formula below; the routine's test for a fill of
  // exactly 1 relies on it.
  if (t >= 1) return to;
  return from + (to - from) * t;
}

namespace {

platform::Node& make_root(platform::Scene& scene) {
  platform::Node& root = scene.ui().add<platform::Node>("LoadingScene");
  auto& bg = root.add<platform::Sprite>("spr_GageBg");
  bg.set_sprite_name("loading_gage_bg");
  bg.set_size(460, 24);
  bg.set_position(0, -250);
  return root;
}

platform::Sprite& make_gauge(platform::Node& root) {
  auto& gauge = root.add<platform::Sprite>("spr_Gage");
  gauge.set_sprite_name("loading_gage");
  gauge.set_size(436, 16);
  gauge.set_position(0, -250);
  gauge.set_fill_amount(0);
  return gauge;
}

platform::Sprite& make_light(platform::Node& root) {
  auto& light = root.add<platform::Sprite>("spr_Light");
  light.set_sprite_name("loading_light");
  light.set_size(40, 40);
  light.set_position(LoadingSceneManager::kLightStartX, -250);
  return light;
}

}  // namespace

// Members are initialised in declaration order, so `spr_Gage` must stay declared before
// `spr_Light`: the light finds the shared root through the gauge's parent.
LoadingSceneManager::LoadingSceneManager(platform::Scene& scene, SceneFlow& flow, DebugLog& log)
    : spr_Gage(make_gauge(make_root(scene))),
      spr_Light(make_light(*spr_Gage.parent())),
      scene_(scene),
      flow_(flow),
      log_(log) {
  scene_.routines().start(LoadSceneRoutine());
}

platform::Routine LoadingSceneManager::LoadSceneRoutine() {
  co_await platform::next_frame();
  std::string next = flow_.nextScene();
  if (!flow_.scenes().has_scene(next)) {
    log_.line("Loading: no scene named '" + next + "'; going to " + kFallbackScene);
    next = kFallbackScene;
  }
  load_ = flow_.scenes().load_scene_async(next);
  // Must be set before the first wait, or a quick load could switch scenes while the gauge is
  // still filling.
  load_->set_allow_activation(false);
  const platform::RealClock& clock = scene_.runtime().real_clock();
  float timer = 0;
  while (!load_->is_done() && !load_->cancelled()) {
    co_await platform::next_frame();
    // The timer is the blend factor, not a duration. With fill 0, progress 0.5 and frames of 0.1
    // s, the fill goes to 0.05, then to 0.05 + 0.45 x 0.2 = 0.14, so it speeds up until it catches
    // up.
    timer += static_cast<float>(clock.delta());
    const float progress = load_->progress();
    if (progress < kHeldProgress) {
      spr_Gage.set_fill_amount(lerp_clamped(spr_Gage.fill_amount(), progress, timer));
      // Without the reset a timer past 1 would make the gauge jump to each new progress value.
      if (spr_Gage.fill_amount() >= progress) timer = 0;
    } else {
      spr_Gage.set_fill_amount(lerp_clamped(spr_Gage.fill_amount(), 1, timer));
      const platform::Vec3 at = spr_Light.position();
      spr_Light.set_position(lerp_clamped(at.x, kLightEndX, timer), at.y, at.z);
      // Reached at the latest when the timer hits 1, since the blend then returns its target
      // unrounded; the light lands on its end position in that same frame.
      if (spr_Gage.fill_amount() == 1.0f) {
        load_->set_allow_activation(true);
        co_return;
      }
    }
  }
}

}  // namespace gostop::app
