/*
 * Turns a node kind into its lowercase name; the switch has no default, so a new enumerator needs
 * its own case here.
 */
#include "platform/ui/node_kind.h"

namespace gostop::platform {

std::string_view kind_name(NodeKind kind) {
  switch (kind) {
    case NodeKind::node: return "node";
    case NodeKind::sprite: return "sprite";
    case NodeKind::label: return "label";
    case NodeKind::button: return "button";
    case NodeKind::input: return "input";
    case NodeKind::panel: return "panel";
    case NodeKind::scroll_view: return "scroll_view";
    case NodeKind::grid: return "grid";
    case NodeKind::frame_animation: return "frame_animation";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "node";
}

}  // namespace gostop::platform
