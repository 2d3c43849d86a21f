/*
 * Builds and copies panels, handing the kind down to Node so that a derived kind can reuse these
 * constructors and the clip-size copy.
 */
#include "platform/ui/panel.h"

namespace gostop::platform {

Panel::Panel(std::string name) : Panel(std::move(name), NodeKind::panel) {}

Panel::Panel(std::string name, NodeKind kind) : Node(std::move(name), kind) {}

Panel::Panel(const Panel& other, NodeKind kind)
    : Node(other, kind), clip_width_(other.clip_width_), clip_height_(other.clip_height_) {}

std::unique_ptr<Node> Panel::clone_self() const { return std::unique_ptr<Node>(new Panel(*this, NodeKind::panel)); }

}  // namespace gostop::platform
