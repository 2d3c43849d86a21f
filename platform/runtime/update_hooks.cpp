/*
 * Keeps a runtime's update hooks in running order and lets hooks add or remove hooks while they
 * run. During a run entries_ is not resized: additions wait in pending_ and removals only set a
 * flag, and merge_pending settles both afterwards. Registrations reach the hooks through a weak
 * pointer, so they can outlive them.
 */
#include "platform/runtime/update_hooks.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/guarded_call.h"

namespace gostop::platform {

UpdateHooks::Registration::Registration(Registration&& other) noexcept
    : hooks_(std::exchange(other.hooks_, {})), id_(other.id_) {}

UpdateHooks::Registration& UpdateHooks::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Removes the hook held so far; the check above keeps a self-assignment from removing its own
    // hook.
    reset();
    hooks_ = std::exchange(other.hooks_, {});
    id_ = other.id_;
  }
  return *this;
}

void UpdateHooks::Registration::reset() {
  // hooks_ is emptied first, so a second reset does nothing. The lock fails once the UpdateHooks
  // is gone.
  if (std::shared_ptr<UpdateHooks*> hooks = std::exchange(hooks_, {}).lock()) (*hooks)->remove(id_);
}

UpdateHooks::UpdateHooks(std::function<void(const std::string&)> error_sink) : error_sink_(std::move(error_sink)) {}

UpdateHooks::Registration UpdateHooks::add(int order, std::function<void()> hook) {
  // Ids only grow, so they also settle ties between equal orders.
  const std::uint64_t id = next_id_++;
  pending_.push_back({id, order, std::move(hook), false});
  if (!running_) merge_pending();
  return Registration(self_, id);
}

void UpdateHooks::remove(std::uint64_t id) {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& e : *list) {
      if (e.id == id) e.removed = true;
    }
  }
  // Erasing during a run could destroy the function being executed and shift the entries under the
  // loop.
  if (!running_) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::erase_if(pending_, [](const Entry& e) { return e.removed; });
  }
}

std::size_t UpdateHooks::size() const {
  std::size_t n = 0;
  for (const auto* list : {&entries_, &pending_}) {
    n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.removed; }));
  }
  return n;
}

void UpdateHooks::merge_pending() {
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  // Erasing keeps the order; only new entries need sorting in, which most frames have none of.
  if (pending_.empty()) return;
  for (Entry& e : pending_) {
    if (!e.removed) entries_.push_back(std::move(e));
  }
  pending_.clear();
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
}

void UpdateHooks::run() {
  running_ = true;
  // Entries added while running go to pending_, so entries_ keeps its size and order here.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // A hook removed earlier in this run is skipped here, as is an empty function, which would
    // throw if called.
    if (entries_[i].removed || !entries_[i].hook) continue;
    call_guarded(entries_[i].hook, "update hook failed: ", [this](const std::string& line) {
      if (error_sink_) error_sink_(line);
    });
  }
  running_ = false;
  merge_pending();
}

}  // namespace gostop::platform
