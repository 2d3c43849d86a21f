// The door between scenes: every change of scene records the next scene and opens "Loading", whose
// controller loads it in the background behind the gauge.
#pragma once

#include <string>

#include "platform/runtime/scene_manager.h"

namespace gostop::app {

// LoadingSceneManager's shared part, kept across scene changes by the client context (what the static
// `nextScene` held).
class SceneFlow {
 public:
  static constexpr const char* kLoading = "Loading";

  explicit SceneFlow(platform::SceneManager& scenes) : scenes_(scenes) {}

  // LoadingSceneManager.LoadScene: records `sceneName` and loads "Loading" at once.
  void LoadScene(const std::string& sceneName);

  const std::string& nextScene() const { return nextScene_; }
  platform::SceneManager& scenes() { return scenes_; }

 private:
  platform::SceneManager& scenes_;
  std::string nextScene_;
};

}  // namespace gostop::app
