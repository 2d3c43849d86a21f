/*
 * Finds the node under a point by walking the draw order backwards, from the topmost node down.
 * Each candidate gets a box in its own units, and the point is carried into those units rather
 * than the box into the ui's, so a turned node is not tested by its wider bounds. The first box
 * that holds the point ends the search, whether it yields a node or swallows the touch.
 */
#include "platform/sdl/hit_test.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {

bool TouchRules::is_dialog_layer(std::string_view sprite) {
  // The wall of the app's dialogs, and the nearly clear sheet the game lays over the table in auto
  // mode so the player's touches do not play cards.
  if (sprite == "WallScreen" || sprite == "img_block") return true;
  // Must stay in lower case, as only the name's tail is lowered before comparing.
  constexpr std::string_view kBackground = "popup_bg";
  if (sprite.size() < kBackground.size()) return false;
  const std::string_view tail = sprite.substr(sprite.size() - kBackground.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kBackground[i]) return false;
  }
  return true;
}

Box sprite_box(const Node& node) {
  const Sprite* sprite = node.as<Sprite>();
  if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return {};
  return {-sprite->width() / 2, -sprite->height() / 2, sprite->width() / 2, sprite->height() / 2};
}

Box input_box(const Input& input) {
  Box out;
  bool any = false;
  // Only direct children count; deeper descendants add nothing to the box.
  for (const auto& child : input.children()) {
    const Box b = sprite_box(*child);
    if (b.empty()) continue;
    const Box moved = bounds_under(local_transform(*child), b);
    // The first box replaces the default one, which must not take part in the union.
    out = any ? united(out, moved) : moved;
    any = true;
  }
  if (!any) {
    if (input.width() > 0 && input.height() > 0 && std::isfinite(input.width()) && std::isfinite(input.height())) {
      return {-input.width() / 2, -input.height() / 2, input.width() / 2, input.height() / 2};
    }
    return {-180, -28, 180, 28};
  }
  return out;
}

Node* touch_target(Node& root, Point ui_point, const TouchRules& rules) {
  const std::vector<const Node*> order = draw_order(root);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Node& node = **it;
    Box box;
    bool blocking = false;
    if (const Button* button = node.as<Button>()) {
      if (!button->enabled()) continue;
      box = sprite_box(node);
    } else if (const Input* input = node.as<Input>()) {
      box = input_box(*input);
    } else if (const Sprite* sprite = node.as<Sprite>()) {
      // With no rule set, sprites never block.
      if (!rules.blocks || !rules.blocks(sprite->sprite_name())) continue;
      box = sprite_box(node);
      blocking = true;
    } else {
      continue;
    }
    if (box.empty()) continue;
    // A transform without an inverse, such as a scale of zero, leaves nothing to hit.
    const auto to_local = node_to_ui(node).inverse();
    if (!to_local || !box.contains(to_local->apply(ui_point))) continue;
    // The tree is only read here; the caller owns it and may change what it finds.
    return blocking ? nullptr : const_cast<Node*>(&node);
  }
  return nullptr;
}

}  // namespace gostop::platform::sdl
