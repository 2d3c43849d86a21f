// The cadence of the table's 0.1 s ticks (effects, dialog gauges, the result countdown).
#pragma once

namespace gostop::table {

// When the tick after one that fell due at `now` is due. Ticks keep their period on average
// (at 35 frames a second a tick falls every third or fourth frame), so a 5000 ms gauge of 100 ms
// ticks lasts five seconds; after a long gap (the first tick, a pause) the count starts afresh
// from `now` instead of catching up with a burst.
inline double next_tick(double previous_due, double now, double period) {
  if (previous_due <= 0 || now - previous_due >= period) return now + period;
  return previous_due + period;
}

}  // namespace gostop::table
