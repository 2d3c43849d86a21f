// Pictures of the game table: felt, player panels, signs, score and count labels, the mission strip.
#include "platform/sdl/art/family_painters.h"
#include "platform/sdl/art/palette.h"

namespace gostop::platform::sdl {

void add_table_painters(PainterRegistry& registry) { (void)registry; }

}  // namespace gostop::platform::sdl
