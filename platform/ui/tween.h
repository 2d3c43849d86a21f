// Tweens: a timed change of one property of a node, from one value to another.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace gostop::platform {

enum class TweenProperty { position, scale, alpha, colour };

enum class Easing { linear, ease_in, ease_out, ease_in_out };

// Which clock drives a tween or a frame animation: the game clock (stops while the game is paused,
// follows the time scale) or the real-time clock.
enum class TimeBase { game, real };

// The time that passed in one frame on each clock, in seconds.
struct FrameDelta {
  double game = 0;
  double real = 0;
  double of(TimeBase base) const { return base == TimeBase::game ? game : real; }
};

// How a tween runs. The tween waits `delay` seconds, then moves from its start value to its end
// value over `duration` seconds; at the end the end value is set exactly and `on_end` runs (after
// the tree's animation pass of that frame, and only if the node still exists). Until it begins the
// node keeps its value; without a delay the start value is set at once. Negative or NaN times
// count as 0. The time counts from the clock time of the frame the tween was started in.
struct TweenTiming {
  double duration = 0;
  double delay = 0;
  Easing easing = Easing::linear;
  TimeBase time_base = TimeBase::game;
  std::function<void()> on_end = {};
};

// Maps the linear progress 0..1 to the eased progress 0..1 (quadratic curves).
float apply_easing(Easing easing, float t);

// One running tween, held by its node. Values are four floats whatever the property: x, y, z for
// position and scale, the alpha in [0], r, g, b, a for colour.
struct Tween {
  TweenProperty property = TweenProperty::position;
  std::array<float, 4> from{};
  std::array<float, 4> to{};
  TweenTiming timing;
  double elapsed = 0;  // seconds since the tween was started (delay included)
  std::uint64_t id = 0;

  double start_time() const { return timing.delay; }
  double end_time() const { return timing.delay + timing.duration; }
};

// Two instants closer than this count as the same instant (absorbs rounding of 1/35 s steps).
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace gostop::platform
