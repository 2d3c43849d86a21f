/*
 * Stores the target first, because the loading scene's routine reads it back.
 */
#include "app/scenes/scene_flow.h"

namespace gostop::app {

void SceneFlow::LoadScene(const std::string& sceneName) {
  nextScene_ = sceneName;
  scenes_.load_scene(kLoading);
}

}  // namespace gostop::app
