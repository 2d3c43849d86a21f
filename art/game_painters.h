// The game's art: every painter of its sprite families, as the rule table the SDL backend looks
// names up in. The client fills its window's or screenshotter's registry with it at start-up.
#pragma once

#include "platform/sdl/painter_registry.h"

namespace gostop::art {

// Appends the rules of the game's art to `registry`, in their order (art/README.md).
void add_game_painters(platform::sdl::PainterRegistry& registry);

// A registry holding only the game's art.
platform::sdl::PainterRegistry game_painters();

}  // namespace gostop::art
