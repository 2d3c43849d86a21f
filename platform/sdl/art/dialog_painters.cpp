// Pictures of the in-game decision dialogs and the app's message dialogs: frames, shades, gauges.
#include "platform/sdl/art/family_painters.h"
#include "platform/sdl/art/palette.h"

namespace gostop::platform::sdl {

void add_dialog_painters(PainterRegistry& registry) { (void)registry; }

}  // namespace gostop::platform::sdl
