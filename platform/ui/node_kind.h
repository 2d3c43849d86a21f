// The kinds of nodes in the ui tree, and their names in dumps.
#pragma once

#include <string_view>

namespace gostop::platform {

enum class NodeKind {
  node,             // a plain container (an "object" of a screen)
  sprite,           // a picture from an atlas
  label,            // a text
  button,           // a clickable sprite
  input,            // a text field
  panel,            // a drawing group with its own depth
  scroll_view,      // a panel whose content scrolls
  grid,             // lays its children out in cells
  frame_animation,  // a sprite that cycles through numbered sprite names
};

// "node", "sprite", "label", "button", "input", "panel", "scroll_view", "grid", "frame_animation".
std::string_view kind_name(NodeKind kind);

}  // namespace gostop::platform
