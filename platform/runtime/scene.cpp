/*
 * Runs a scene's enter and leave hooks under a guard that logs their failures, and tears down what
 * the scene owns.
 */
#include "platform/runtime/scene.h"

#include "platform/runtime/guarded_call.h"
#include "platform/runtime/runtime.h"

namespace gostop::platform {

Scene::Scene(Runtime& runtime, std::string name, Node& ui_root)
    : runtime_(runtime), name_(std::move(name)), ui_(ui_root), routines_(runtime.scheduler()) {}

Scene::~Scene() {
  // Routine frames may refer to the objects, so they go first. After SceneManager::close_current
  // both steps find nothing left.
  routines_.stop_all();
  objects_.clear();
}

namespace {

void run_hook(Runtime& runtime, const std::function<void()>& hook, const std::string& what) {
  if (!hook) return;
  call_guarded(hook, what + " failed: ", [&runtime](const std::string& line) { runtime.log(line); });
}

}  // namespace

void Scene::enter() { run_hook(runtime_, on_enter_, "enter hook of scene '" + name_ + "'"); }

void Scene::leave() { run_hook(runtime_, on_leave_, "leave hook of scene '" + name_ + "'"); }

}  // namespace gostop::platform
