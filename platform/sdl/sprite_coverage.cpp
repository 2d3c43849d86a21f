/*
 * Walks a ui tree from the root down and gathers the sprite names the registry cannot draw into
 * one set shared by the whole recursion, so a name used twice is reported once.
 */
#include "platform/sdl/sprite_coverage.h"

#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

void collect(const Node& node, const PainterRegistry& painters, std::set<std::string>& missing) {
  auto check = [&](const std::string& name) {
    if (!name.empty() && !painters.has_painter(name)) missing.insert(name);
  };
  if (const FrameAnimation* animation = node.as<FrameAnimation>()) {
    // Frames are numbered from 1: prefix "hit_" with three frames checks hit_1, hit_2 and hit_3.
    for (int frame = 1; frame <= animation->frame_count(); ++frame) check(animation->prefix() + std::to_string(frame));
  }
  if (const Sprite* sprite = node.as<Sprite>()) check(sprite->sprite_name());
  for (const auto& child : node.children()) collect(*child, painters, missing);
}

}  // namespace

std::set<std::string> sprites_without_painter(const Node& root, const PainterRegistry& painters) {
  std::set<std::string> missing;
  collect(root, painters, missing);
  return missing;
}

}  // namespace gostop::platform::sdl
