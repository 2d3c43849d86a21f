// The controller of the "Loading" scene: loads the next scene in the background and fills the gauge.
#pragma once

#include <memory>
#include <string>

#include "app/log/debug_log.h"
#include "app/scenes/scene_flow.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scene_load.h"
#include "platform/ui/sprite.h"

namespace gostop::app {

// LoadingSceneManager: one frame after the scene starts, the background load of the flow's next scene
// begins with activation held back. Each frame the gauge `spr_Gage` blends towards the load's progress
// by a timer of real time (reset whenever the gauge has caught up); from 0.9 on it blends towards 1 and
// the light `spr_Light` towards x = 218; once the gauge is exactly full the new scene may activate.
// A next scene that does not exist is logged and the login screen is loaded instead.
class LoadingSceneManager {
 public:
  static constexpr float kLightEndX = 218;
  static constexpr float kLightStartX = -218;
  // From here on the load only waits for activation.
  static constexpr float kHeldProgress = platform::SceneLoad::kHeldProgress;
  static constexpr const char* kFallbackScene = "Login";

  // Builds "LoadingScene/{spr_GageBg, spr_Gage, spr_Light}" under the scene's ui and starts the routine.
  LoadingSceneManager(platform::Scene& scene, SceneFlow& flow, DebugLog& log);

  platform::Sprite& spr_Gage;
  platform::Sprite& spr_Light;
  // The running load (null before the first frame).
  const std::shared_ptr<platform::SceneLoad>& load() const { return load_; }

 private:
  platform::Routine LoadSceneRoutine();

  platform::Scene& scene_;
  SceneFlow& flow_;
  DebugLog& log_;
  std::shared_ptr<platform::SceneLoad> load_;
};

// Blends `from` towards `to` by `t` clamped to 0..1; exactly `to` once t reaches 1.
float lerp_clamped(float from, float to, float t);

}  // namespace gostop::app
