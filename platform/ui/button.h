// A clickable sprite with named click handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace gostop::platform {

// One click handler. `action` names it (a dialog's button keeps the name of the action it runs, such
// as "OnExit"); `run` is what it does. Either may be empty.
struct ClickHandler {
  std::string action;
  std::function<void()> run;
};

// A button: its sprite is its normal picture. Clicks run the handlers in order.
class Button : public Sprite {
 public:
  explicit Button(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::button; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // Whether the backend draws the button greyed while it is disabled, so a player sees it cannot be
  // pressed (the default). A button whose disabled state means "chosen" or "taken", and which shows
  // that itself, turns it off.
  bool greyed_when_disabled() const { return greyed_when_disabled_; }
  void set_greyed_when_disabled(bool greyed) { greyed_when_disabled_ = greyed; }
  std::vector<ClickHandler>& handlers() { return handlers_; }
  const std::vector<ClickHandler>& handlers() const { return handlers_; }
  void add_handler(std::string action, std::function<void()> run);
  void clear_handlers() { handlers_.clear(); }
  // The action name of the first handler, or empty.
  std::string first_action() const;
  // Sound resource played on a click ("Sound/Button" or empty for none).
  const std::string& click_sound() const { return click_sound_; }
  void set_click_sound(std::string resource) { click_sound_ = std::move(resource); }

  // When enabled and active in the hierarchy: tells the nearest click observer, then runs a copy of
  // the handler list in order (a handler may change the list or destroy the button). Returns
  // whether the click was taken.
  bool click();

 protected:
  Button(const Button& other);
  std::unique_ptr<Node> clone_self() const override;

 private:
  bool enabled_ = true;
  bool greyed_when_disabled_ = true;
  std::vector<ClickHandler> handlers_;
  std::string click_sound_;
};

}  // namespace gostop::platform
