/*
 * Advances both clocks by one frame per tick. Time is a frame count multiplied by the latest frame
 * length, which avoids summing rounding errors but needs the same length at every tick.
 */
#include "platform/runtime/clocks.h"

namespace gostop::platform {

namespace {
constexpr double kSmoothing = 0.2;  // weight of the newest frame in the smoothed delta
}

// NaN fails the comparison as well, so it ends up as 0.
void GameClock::set_time_scale(double scale) { time_scale_ = scale > 0 ? scale : 0; }

void GameClock::tick(double frame_seconds) {
  frame_seconds_ = frame_seconds;
  if (paused_) {
    delta_ = 0;
  } else {
    scaled_frames_ += time_scale_;
    delta_ = frame_seconds * time_scale_;
  }
  // The first frame seeds the average; starting from 0 would make it creep up over many frames.
  if (!smoothing_started_) {
    smoothed_delta_ = delta_;
    smoothing_started_ = true;
  } else {
    smoothed_delta_ += (delta_ - smoothed_delta_) * kSmoothing;
  }
}

void RealClock::tick(double frame_seconds) {
  ++frames_;
  frame_seconds_ = frame_seconds;
  delta_ = frame_seconds;
}

}  // namespace gostop::platform
