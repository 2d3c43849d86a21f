// The progress of a background scene load.
#pragma once

#include <string>

namespace gostop::platform {

// A background load started by SceneManager::load_scene_async. Its progress rises over a few frames
// to kHeldProgress; it stays there while activation is held back, and when activation is allowed the scene
// is activated at the next scene change point, progress becomes 1 and `is_done()` true. A load
// replaced by a later load request is cancelled and never completes.
class SceneLoad {
 public:
  // Where the progress waits while activation is held back.
  static constexpr float kHeldProgress = 0.9f;

  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}

  const std::string& scene_name() const { return scene_; }
  float progress() const { return progress_; }
  bool is_done() const { return done_; }
  bool cancelled() const { return cancelled_; }
  bool allow_activation() const { return allow_activation_; }
  void set_allow_activation(bool allow) { allow_activation_ = allow; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  int frames_loaded_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
  bool allow_activation_ = true;
};

}  // namespace gostop::platform
