// Channel volumes from the user's settings.
#pragma once

#include "app/settings/config.h"
#include "app/sound/sound_manager.h"

namespace gostop::app {

// Music (channel 0) from BGM, effects (1 and 2) from SOUND, spoken calls (3, 4 and 5) from VOICE,
// each percent divided by 100. The screens call it when they are created, the options when changed.
void apply_sound_settings(SOUND& sound, Config& config);

}  // namespace gostop::app
