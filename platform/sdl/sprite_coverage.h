// Which sprite names of a ui tree no painter draws: for tests that check a whole screen.
#pragma once

#include <set>
#include <string>

#include "platform/sdl/painter_registry.h"
#include "platform/ui/node.h"

namespace gostop::platform::sdl {

// The sprite names of every sprite, button and frame animation in the subtree, shown or hidden (a
// frame animation counts with each of its frames), that `painters` has no painter for. Empty names
// (a layer without a picture) are not counted.
std::set<std::string> sprites_without_painter(const Node& root, const PainterRegistry& painters);

}  // namespace gostop::platform::sdl
