/*
 * Records requests for a scene change and carries them out in apply_pending, one per call. An
 * immediate request and a background load exclude each other: each new request clears or cancels
 * the one before. Both end in activate, which closes the old scene before it builds the next.
 */
#include "platform/runtime/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/guarded_call.h"
#include "platform/runtime/runtime.h"

namespace gostop::platform {

namespace {
constexpr float kHeldProgress = SceneLoad::kHeldProgress;
}

SceneManager::SceneManager(Runtime& runtime, Node& ui_root)
    : runtime_(runtime), ui_root_(ui_root), persistent_ui_(ui_root.add<Node>("Persistent")) {}

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::register_scene(std::string name, SceneFactory factory) {
  if (name.empty()) throw std::invalid_argument("scenes: a scene needs a name");
  if (factories_.count(name)) throw std::invalid_argument("scenes: scene '" + name + "' is already registered");
  factories_.emplace(std::move(name), std::move(factory));
}

bool SceneManager::has_scene(const std::string& name) const { return factories_.count(name) != 0; }

void SceneManager::load_scene(const std::string& name) {
  if (!has_scene(name)) throw std::invalid_argument("scenes: no scene named '" + name + "'");
  if (async_) std::exchange(async_, nullptr)->cancelled_ = true;
  pending_ = name;
}

std::shared_ptr<SceneLoad> SceneManager::load_scene_async(const std::string& name) {
  if (!has_scene(name)) throw std::invalid_argument("scenes: no scene named '" + name + "'");
  pending_.clear();
  if (async_) async_->cancelled_ = true;
  async_ = std::make_shared<SceneLoad>(name);
  return async_;
}

void SceneManager::set_async_load_frames(int frames) { async_frames_ = std::max(frames, 1); }

bool SceneManager::change_pending() const { return !pending_.empty() || async_ != nullptr; }

const std::string& SceneManager::current_name() const {
  // Gives the returned reference something lasting to point to when there is no scene.
  static const std::string kNone;
  return current_ ? current_->name() : kNone;
}

void SceneManager::apply_pending() {
  // A hook or factory that gets back here during a change must not start a second one inside it.
  if (applying_) return;
  applying_ = true;
  if (!pending_.empty()) {
    // Emptied before activating, so a load requested by a hook or factory is kept for the next
    // call.
    const std::string name = std::exchange(pending_, {});
    activate(name);
  } else if (async_) {
    SceneLoad& load = *async_;
    if (load.progress_ < kHeldProgress) {
      ++load.frames_loaded_;
      // With 3 frames the progress goes 0.3, 0.6, 0.9; the minimum holds it there if the frame
      // count is lowered midway. The call that reaches 0.9 also activates, if allowed.
      load.progress_ = std::min(kHeldProgress, kHeldProgress * static_cast<float>(load.frames_loaded_) /
                                                   static_cast<float>(async_frames_));
    }
    if (load.progress_ >= kHeldProgress && load.allow_activation_) {
      // Taken out of async_ first, so a request made during activation cannot cancel this load.
      std::shared_ptr<SceneLoad> done = std::exchange(async_, nullptr);
      activate(done->scene_);
      done->progress_ = 1;
      done->done_ = true;
    }
  }
  applying_ = false;
}

void SceneManager::activate(const std::string& name) {
  close_current();
  const SceneFactory factory = factories_.at(name);
  Node& ui = ui_root_.add<Node>(name);
  current_ = std::make_unique<Scene>(runtime_, name, ui);
  if (factory) {
    call_guarded([&] { factory(*current_); }, "scene '" + name + "' failed to build: ",
                 [this](const std::string& line) { runtime_.log(line); });
  }
  // Runs even if the factory threw: the partly built scene stays current.
  current_->enter();
}

void SceneManager::close_current() {
  if (!current_) return;
  current_->leave();
  current_->routines().stop_all();
  current_->objects_.clear();
  // Fetched before the scene is freed; the node goes last because objects and routines may use it.
  Node* ui = &current_->ui();
  current_.reset();
  ui_root_.destroy_child(*ui);
}

void SceneManager::shutdown() {
  // Comes first because the leave hook may queue another load, which the next lines drop. A second
  // shutdown, from the destructor, finds nothing to do.
  close_current();
  pending_.clear();
  if (async_) std::exchange(async_, nullptr)->cancelled_ = true;
  persistent_.clear();
}

}  // namespace gostop::platform
