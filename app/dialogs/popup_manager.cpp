/*
 * Keeps the open panels in a list whose order decides their depths, and shows or hides a panel by
 * moving it along x.
 */
#include "app/dialogs/popup_manager.h"

#include <algorithm>

namespace gostop::app {

bool PopupManager::is_open(const platform::Node& p_Pop) const {
  return std::find(lPanel_.begin(), lPanel_.end(), &p_Pop) != lPanel_.end();
}

// Only drops the pointer and closes the depth gap: the panel is not moved and no close observer
// runs.
void PopupManager::forget(const platform::Node& p_Pop) {
  std::erase(lPanel_, &p_Pop);
  renumber();
}

void PopupManager::renumber() {
  int depth = kFirstDepth;
  for (platform::Node* panel : lPanel_) {
    panel->set_depth(depth);
    depth += kDepthStep;
  }
}

void PopupManager::EnablePOP(bool OnOff, platform::Node& p_Pop) {
  if (OnOff) {
    // Reopening moves a panel to the top without a duplicate: with A and B open, opening A again
    // gives B 200 and A 204.
    std::erase(lPanel_, &p_Pop);
    lPanel_.push_back(&p_Pop);
    renumber();
    p_Pop.set_scale(1.0f);
    p_Pop.set_position(0, p_Pop.position().y, 0);
    return;
  }
  std::erase(lPanel_, &p_Pop);
  p_Pop.set_position(kHiddenX, p_Pop.position().y, 0);
  // Copies: an observer may add another.
  const auto observers = close_observers_;
  for (const auto& observer : observers) {
    if (observer) observer();
  }
}

}  // namespace gostop::app
