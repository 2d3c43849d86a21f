/*
 * Plays voices, gates vibration on its option and draws random integers for the table's
 * controllers.
 */
#include "table/scene/table_context.h"

#include "app/settings/config_idx.h"

namespace gostop::table {

void TableContext::voice(app::SOUNDIDX idx, float delay) { app.sound.play(3, idx, delay, false, app.globals.nVoice); }

void TableContext::vibrate() {
  if (app.config.getInt(app::CONFIGIDX::OPTION_VIB) != 1) return;
  if (requests.vibrate) requests.vibrate();
}

int TableContext::random_int(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Both bounds of the distribution are inclusive, so (0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max_exclusive - 1);
  return d(rng_);
}

}  // namespace gostop::table
