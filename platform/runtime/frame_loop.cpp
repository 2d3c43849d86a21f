/*
 * Counts and runs frames, either up to a time cursor or paced by the steady clock. All three
 * drivers go through step, which guards against nested frames, and a stop request takes effect
 * between frames. Each driver clears an earlier stop request when it starts.
 */
#include "platform/runtime/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "platform/ui/tween.h"

namespace gostop::platform {

FrameLoop::FrameLoop(std::function<void()> run_frame) : run_frame_(std::move(run_frame)) {}

void FrameLoop::step() {
  if (in_frame_) throw std::logic_error("frame loop: a frame cannot run another frame");
  in_frame_ = true;
  // Counted before the callback runs, so the callback sees its own frame in frame_count(), and a
  // frame that throws still counts.
  ++frames_;
  try {
    if (run_frame_) run_frame_();
  } catch (...) {
    // Without this reset, one throwing frame would make every later call fail as nested.
    in_frame_ = false;
    throw;
  }
  in_frame_ = false;
}

std::int64_t FrameLoop::advance(double seconds) {
  if (in_frame_) throw std::logic_error("frame loop: a frame cannot run another frame");
  if (!(seconds > 0)) return 0;
  stop_requested_ = false;
  cursor_seconds_ += seconds;
  // The cursor keeps fractions between calls: from a fresh loop, advance(0.01) gives ceil(0.35) =
  // 1 frame, and a second one gives ceil(0.7) = 1, so nothing runs. After a stop the cursor stays
  // ahead, and the next advance also runs the frames left over.
  const auto target = static_cast<std::int64_t>(
      std::ceil(cursor_seconds_ * kFramesPerSecond - kTimeEpsilon * kFramesPerSecond));
  const std::int64_t start = frames_;
  while (frames_ < target && !stop_requested_) step();
  return frames_ - start;
}

void FrameLoop::advance_frames(std::int64_t frames) {
  if (in_frame_) throw std::logic_error("frame loop: a frame cannot run another frame");
  stop_requested_ = false;
  for (std::int64_t i = 0; i < frames && !stop_requested_; ++i) step();
  // Only ever moves the cursor forward; otherwise a later advance() would count these frames as
  // already covering its time.
  cursor_seconds_ = std::max(cursor_seconds_, static_cast<double>(frames_) * kFrameSeconds);
}

void FrameLoop::run_paced(const std::function<bool()>& keep_running, int max_catch_up) {
  if (in_frame_) throw std::logic_error("frame loop: a frame cannot run another frame");
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  const auto behind_limit = frame * std::max(max_catch_up, 0);
  stop_requested_ = false;
  auto next = Clock::now();
  while (!stop_requested_ && (!keep_running || keep_running())) {
    step();
    // Steps from the planned start, not from now, so small oversleeps do not add up.
    next += frame;
    const auto now = Clock::now();
    if (now > next + behind_limit) next = now;  // too far behind: drop the missed frames
    if (next > now) std::this_thread::sleep_until(next);
  }
  cursor_seconds_ = std::max(cursor_seconds_, static_cast<double>(frames_) * kFrameSeconds);
}

}  // namespace gostop::platform
