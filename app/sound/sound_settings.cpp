/*
 * Reads three volume percentages from the settings and hands them to the sound manager, replacing
 * the channel volumes set before.
 */
#include "app/sound/sound_settings.h"

namespace gostop::app {

void apply_sound_settings(SOUND& sound, Config& config) {
  // Converted before dividing, so 55 becomes 0.55 where integer division would give 0.
  const float music = static_cast<float>(config.getInt(CONFIGIDX::BGM)) / 100.0f;
  const float effects = static_cast<float>(config.getInt(CONFIGIDX::SOUND)) / 100.0f;
  const float voice = static_cast<float>(config.getInt(CONFIGIDX::VOICE)) / 100.0f;
  sound.volume(0, music);
  sound.volume(1, effects);
  sound.volume(2, effects);
  for (int ch = 3; ch <= 5; ++ch) sound.volume(ch, voice);
}

}  // namespace gostop::app
