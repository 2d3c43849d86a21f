// The stack of open dialog panels of one screen: depth numbering and the back key's target.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/node.h"

namespace gostop::app {

// Every dialog of a screen opens and closes through here. Open panels get the depths 200, 204, 208,
// ... in the order they were opened (last = topmost); a panel is shown at local x = 0 and put away at
// x = -1500. Panels belong to the screen's ui tree and live as long as this manager; a feature that
// destroys one of its panels earlier calls forget() first.
class PopupManager {
 public:
  static constexpr int kFirstDepth = 200;
  static constexpr int kDepthStep = 4;
  static constexpr float kHiddenX = -1500;

  void EnablePOP(bool OnOff, platform::Node& p_Pop);

  const std::vector<platform::Node*>& lPanel() const { return lPanel_; }
  bool is_open(const platform::Node& p_Pop) const;
  platform::Node* topmost() const { return lPanel_.empty() ? nullptr : lPanel_.back(); }
  void forget(const platform::Node& p_Pop);

  // Runs after every close (the lobby resets its tutorial and ends a stale mini game here).
  void add_close_observer(std::function<void()> observer) { close_observers_.push_back(std::move(observer)); }

 private:
  void renumber();
  std::vector<platform::Node*> lPanel_;
  std::vector<std::function<void()>> close_observers_;
};

}  // namespace gostop::app
