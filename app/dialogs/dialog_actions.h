// Dialog button actions by name: a dialog names the action when it opens, a table says what it does.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace gostop::app {

// The dialog whose button ran an action; most actions end by closing it.
class ActionDialog {
 public:
  virtual ~ActionDialog() = default;
  virtual void close() = 0;
  virtual std::string_view dialog_name() const = 0;
};

// The actions one dialog of one screen can run. The dialog registers its own ("OnExit", ...); the
// features of later layers add theirs ("OnLogin", "OnJoin", ...) to the screen's dialogs when their
// screen is built. Adding a name again replaces the action.
class DialogActions {
 public:
  using Action = std::function<void(ActionDialog& source)>;

  void add(std::string name, Action action);
  void remove(std::string_view name);
  bool has(std::string_view name) const;
  // Runs the named action on `source`. False when the table lacks it.
  bool run(std::string_view name, ActionDialog& source) const;

 private:
  std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace gostop::app
