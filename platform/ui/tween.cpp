/*
 * Clamps progress to 0..1, then bends it along the chosen curve.
 */
#include "platform/ui/tween.h"

namespace gostop::platform {

float apply_easing(Easing easing, float t) {
  // Written as a negation so that NaN also gives 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (easing) {
    case Easing::linear: return t;
    case Easing::ease_in: return t * t;
    case Easing::ease_out: return t * (2 - t);
    // The halves meet at 0.5; t = 0.75 gives 0.875.
    case Easing::ease_in_out: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace gostop::platform
