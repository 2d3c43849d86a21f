#include "app/dialogs/dialog_actions.h"

namespace gostop::app {

void DialogActions::add(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }

void DialogActions::remove(std::string_view name) {
  auto it = actions_.find(name);
  if (it != actions_.end()) actions_.erase(it);
}

bool DialogActions::has(std::string_view name) const { return actions_.find(name) != actions_.end(); }

bool DialogActions::run(std::string_view name, ActionDialog& source) const {
  auto it = actions_.find(name);
  if (it == actions_.end() || !it->second) return false;
  // A copy: the action may change the table (or the screen) while it runs.
  Action action = it->second;
  action(source);
  return true;
}

}  // namespace gostop::app
