// Scenes by name: registration, queued changes, background loads and persistent objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/object_store.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scene_load.h"
#include "platform/ui/node.h"

namespace gostop::platform {

class Runtime;

// The scenes of a runtime. A change of scene is only recorded when asked for; the runtime applies
// it at one point of the frame (`apply_pending`): the old scene's leave hook runs, its routines,
// objects and ui go, the new scene is built by its factory under a fresh ui root and its enter hook
// runs. A later request made before that point replaces an earlier one. Persistent objects and the
// persistent ui stay across changes.
class SceneManager {
 public:
  SceneManager(Runtime& runtime, Node& ui_root);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Throws std::invalid_argument for an empty name or one already registered.
  void register_scene(std::string name, SceneFactory factory);
  bool has_scene(const std::string& name) const;

  // Queues a change to `name`. Throws std::invalid_argument for an unknown name.
  void load_scene(const std::string& name);
  // Starts a background load of `name` (see SceneLoad). Throws std::invalid_argument for an
  // unknown name.
  std::shared_ptr<SceneLoad> load_scene_async(const std::string& name);
  // Frames a background load takes to reach 0.9 (at least 1; 3 by default).
  void set_async_load_frames(int frames);
  bool change_pending() const;

  // The current scene, or null before the first change.
  Scene* current() { return current_.get(); }
  // Its name, or empty.
  const std::string& current_name() const;

  // Objects that survive scene changes; destroyed with the runtime (newest first).
  template <class T, class... Args>
  T& emplace_persistent(Args&&... args) {
    return persistent_.emplace<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* find_persistent() const {
    return persistent_.find<T>();
  }
  bool destroy_persistent(const void* object) { return persistent_.destroy(object); }
  // The ui root of persistent objects ("Persistent", a child of the runtime's ui root).
  Node& persistent_ui() { return persistent_ui_; }

  // The scene change point of the frame (called by the runtime).
  void apply_pending();
  // Tears down the current scene (leave hook first), then the persistent objects; the runtime calls
  // it first thing when it shuts down.
  void shutdown();

 private:
  void activate(const std::string& name);
  void close_current();

  Runtime& runtime_;
  Node& ui_root_;
  Node& persistent_ui_;
  std::map<std::string, SceneFactory, std::less<>> factories_;
  ObjectStore persistent_;
  std::unique_ptr<Scene> current_;
  std::string pending_;                  // a queued immediate change, or empty
  std::shared_ptr<SceneLoad> async_;     // a background load in progress, or null
  int async_frames_ = 3;
  bool applying_ = false;
};

}  // namespace gostop::platform
