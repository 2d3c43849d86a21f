// One loaded scene: its name, its ui root, its objects and its routines.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/object_store.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/ui/node.h"

namespace gostop::platform {

class Runtime;

// A scene. Built by its factory when it is activated; when the next scene takes over, its leave
// hook runs, then its routines are cancelled, its objects destroyed (newest first) and its ui root
// removed from the tree.
class Scene {
 public:
  Scene(Runtime& runtime, std::string name, Node& ui_root);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() { return runtime_; }
  // The scene's ui root (a child of the runtime's ui root, named after the scene).
  Node& ui() { return ui_; }
  // Routines that end with the scene.
  RoutineOwner& routines() { return routines_; }

  // An object that lives as long as the scene.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    return objects_.emplace<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* find_object() const {
    return objects_.find<T>();
  }
  bool destroy_object(const void* object) { return objects_.destroy(object); }

  // Run after the factory, when the scene becomes current / before it is torn down.
  void on_enter(std::function<void()> hook) { on_enter_ = std::move(hook); }
  void on_leave(std::function<void()> hook) { on_leave_ = std::move(hook); }

 private:
  friend class SceneManager;
  void enter();
  void leave();

  Runtime& runtime_;
  std::string name_;
  Node& ui_;
  RoutineOwner routines_;
  ObjectStore objects_;
  std::function<void()> on_enter_;
  std::function<void()> on_leave_;
};

// Builds a scene: creates its objects and ui, sets its hooks.
using SceneFactory = std::function<void(Scene&)>;

}  // namespace gostop::platform
