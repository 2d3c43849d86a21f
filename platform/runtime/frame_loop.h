// Runs frames at 35 per second: paced by the system clock in real mode, stepped by hand in tests.
#pragma once

#include <cstdint>
#include <functional>

namespace gostop::platform {

// The frame loop. Every frame is exactly 1/35 s of real time; the loop calls `run_frame` once per
// frame.
//
// Manual mode: `advance(seconds)` moves a time cursor forward by `seconds` and runs frames until the
// frame count reaches ceil(cursor x 35) (instants within 1e-6 s of a frame count as that frame). So
// from a fresh loop advance(0.7) runs 25 frames (24.5 rounded up), a second advance(0.7) runs 24
// more (49 = 1.4 x 35): totals never drift. `advance_frames(n)` runs n frames and moves the cursor
// to at least their end.
//
// Real mode: `run_paced` runs frames and sleeps to the start of the next one; when it falls behind
// it runs the missed frames at once, at most `max_catch_up` of them, and then drops the rest. It is
// the only place that reads the system clock. Dropped frames are not counted: both clocks count
// the frames that ran, so a slow machine runs the game slower rather than in jumps.
//
// A frame cannot run frames: calling advance from inside a frame throws std::logic_error.
class FrameLoop {
 public:
  static constexpr int kFramesPerSecond = 35;
  static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

  explicit FrameLoop(std::function<void()> run_frame);

  // Frames run so far.
  std::int64_t frame_count() const { return frames_; }

  // Manual mode. Negative or NaN seconds run nothing. Returns the frames run.
  std::int64_t advance(double seconds);
  void advance_frames(std::int64_t frames);

  // Real mode: runs until `keep_running()` answers false (asked before every frame) or `stop()`.
  void run_paced(const std::function<bool()>& keep_running, int max_catch_up = 5);
  // Asks `run_paced` to return before its next frame; also stops a running `advance`.
  void stop() { stop_requested_ = true; }

 private:
  void step();

  std::function<void()> run_frame_;
  std::int64_t frames_ = 0;
  double cursor_seconds_ = 0;
  bool stop_requested_ = false;
  bool in_frame_ = false;
};

}  // namespace gostop::platform
