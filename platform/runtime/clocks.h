// The two clocks of the runtime: game time (scaled, pausable) and real time. Both move only when
// the frame loop runs a frame.
#pragma once

#include <cstdint>

namespace gostop::platform {

// Game time: each frame adds the frame time times the time scale, nothing while paused.
class GameClock {
 public:
  double time() const { return scaled_frames_ * frame_seconds_; }
  // Game seconds of the last frame (0 while paused).
  double delta() const { return delta_; }
  // The delta smoothed over recent frames (for per-frame counters that should not jump).
  double smoothed_delta() const { return smoothed_delta_; }
  double time_scale() const { return time_scale_; }
  // Negative or NaN scales become 0.
  void set_time_scale(double scale);
  bool paused() const { return paused_; }
  void set_paused(bool paused) { paused_ = paused; }

  // Called by the frame loop only.
  void tick(double frame_seconds);

 private:
  double scaled_frames_ = 0;  // frames times scale; exact for whole scales
  double frame_seconds_ = 0;
  double delta_ = 0;
  double smoothed_delta_ = 0;
  double time_scale_ = 1;
  bool paused_ = false;
  bool smoothing_started_ = false;
};

// Real time as the frame loop counts it: every frame adds the frame time, paused or not.
class RealClock {
 public:
  double time() const { return static_cast<double>(frames_) * frame_seconds_; }
  double delta() const { return delta_; }
  std::int64_t frames() const { return frames_; }

  // Called by the frame loop only.
  void tick(double frame_seconds);

 private:
  std::int64_t frames_ = 0;
  double frame_seconds_ = 0;
  double delta_ = 0;
};

}  // namespace gostop::platform
