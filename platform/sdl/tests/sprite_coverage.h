// Which sprite names of a ui tree no painter draws: for tests that check a whole screen.
#pragma once

#include <set>
#include <string>

#include "platform/sdl/painter_registry.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {

// The sprite names of every sprite, button and frame animation in the subtree, shown or hidden (a
// frame animation counts with each of its frames), that `painters` has no painter for. Empty names
// (a layer without a picture) are not counted.
inline std::set<std::string> sprites_without_painter(const Node& root, const PainterRegistry& painters) {
  std::set<std::string> missing;
  const auto check = [&](const std::string& name) {
    if (!name.empty() && !painters.has_painter(name)) missing.insert(name);
  };
  const auto collect = [&](const auto& self, const Node& node) -> void {
    if (const FrameAnimation* animation = node.as<FrameAnimation>()) {
      for (int frame = 1; frame <= animation->frame_count(); ++frame) check(animation->prefix() + std::to_string(frame));
    }
    if (const Sprite* sprite = node.as<Sprite>()) check(sprite->sprite_name());
    for (const auto& child : node.children()) self(self, *child);
  };
  collect(collect, root);
  return missing;
}

}  // namespace gostop::platform::sdl
