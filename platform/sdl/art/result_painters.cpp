// Pictures of the result dialog: its frame, title band, character frames and marks.
#include "platform/sdl/art/family_painters.h"
#include "platform/sdl/art/palette.h"

namespace gostop::platform::sdl {

void add_result_painters(PainterRegistry& registry) { (void)registry; }

}  // namespace gostop::platform::sdl
