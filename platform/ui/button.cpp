/*
 * Handles clicks on a sprite: `click()` refuses when the button is disabled or hidden by an
 * ancestor, otherwise it informs the nearest observer up the tree and then runs the handlers. A
 * cloned button copies the handlers too, so whatever they captured is still what the original
 * captured.
 */
#include "platform/ui/button.h"

namespace gostop::platform {

Button::Button(std::string name) : Sprite(std::move(name), NodeKind::button) {}

Button::Button(const Button& other)
    : Sprite(other, NodeKind::button),
      enabled_(other.enabled_),
      greyed_when_disabled_(other.greyed_when_disabled_),
      handlers_(other.handlers_),
      click_sound_(other.click_sound_) {}

void Button::add_handler(std::string action, std::function<void()> run) {
  handlers_.push_back({std::move(action), std::move(run)});
}

std::string Button::first_action() const { return handlers_.empty() ? std::string() : handlers_.front().action; }

bool Button::click() {
  if (!enabled_ || !active_in_hierarchy()) return false;
  // Copies: a handler may change the list, the observer, or destroy this button.
  const std::vector<ClickHandler> handlers = handlers_;
  if (const ClickObserver* observer = nearest_click_observer()) {
    // From this call on only locals are used, because the observer may already have destroyed the
    // button.
    const ClickObserver copy = *observer;
    copy(*this);
  }
  for (const ClickHandler& h : handlers) {
    if (h.run) h.run();
  }
  return true;
}

std::unique_ptr<Node> Button::clone_self() const { return std::unique_ptr<Node>(new Button(*this)); }

}  // namespace gostop::platform
