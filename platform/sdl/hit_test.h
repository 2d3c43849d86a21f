// Which node a click or touch at a point of the screen reaches.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/ui_space.h"
#include "platform/ui/input_field.h"
#include "platform/ui/node.h"

namespace gostop::platform::sdl {

// What takes touches besides buttons and inputs: solid layers that swallow a touch, so a button
// under them cannot be clicked through them. By default the loading overlay's "WallScreen" and
// every dialog background (a sprite name ending in "popup_bg" in any case: "Popup_Bg", "popup_bg",
// "img_popup_bg").
struct TouchRules {
  std::function<bool(std::string_view sprite)> blocks = is_dialog_layer;

  static bool is_dialog_layer(std::string_view sprite);
};

// The box of a sprite (its width and height around its origin); empty for other nodes or a sprite
// without a size.
Box sprite_box(const Node& node);
// The box of an input in its own units: the union of the boxes of its sprite children, or, when it
// has none, its own size (a field of 360 x 56 when that is not set).
Box input_box(const Input& input);

// The node that a touch at `ui_point` (ui units, centre origin, y up) reaches: the last node in draw
// order under the point that is an enabled button, an input or a blocking sprite. Null when that is
// a blocking sprite or nothing is there. Disabled buttons let touches through.
Node* touch_target(Node& root, Point ui_point, const TouchRules& rules = {});

}  // namespace gostop::platform::sdl
