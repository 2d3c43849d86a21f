/*
 * Plays numbered sprites as an animation. `play()` resets the clock, and each animation pass adds
 * time in `advance_self`, works out the frame from the total and sets the sprite name. Each change
 * of `playing_` is followed by `refresh_animating()`, which keeps the node tree's count of
 * animating nodes right.
 */
#include "platform/ui/frame_animation.h"

#include <cmath>

namespace gostop::platform {

FrameAnimation::FrameAnimation(std::string name) : Sprite(std::move(name), NodeKind::frame_animation) {}

// The play state and elapsed time are not copied: a clone shows the same frame but stands still
// until `play()`.
FrameAnimation::FrameAnimation(const FrameAnimation& other)
    : Sprite(other, NodeKind::frame_animation),
      prefix_(other.prefix_),
      frame_count_(other.frame_count_),
      fps_(other.fps_),
      loop_(other.loop_),
      time_base_(other.time_base_),
      frame_(other.frame_) {}

void FrameAnimation::set_frames(std::string prefix, int frame_count) {
  prefix_ = std::move(prefix);
  frame_count_ = frame_count > 0 ? frame_count : 0;
  show_frame(0);
  if (frame_count_ == 0) stop();
}

void FrameAnimation::play() {
  elapsed_ = 0;
  playing_ = frame_count_ > 0;
  show_frame(0);
  refresh_animating();
}

void FrameAnimation::stop() {
  playing_ = false;
  refresh_animating();
}

std::string FrameAnimation::current_sprite_name() const {
  if (frame_count_ == 0) return {};
  return prefix_ + std::to_string(frame_ + 1);
}

void FrameAnimation::advance_self(const FrameDelta& delta) {
  if (!playing_ || frame_count_ == 0) return;
  elapsed_ += delta.of(time_base_);
  const double period = fps_ > 0 ? frame_count_ / static_cast<double>(fps_) : 0;
  if (loop_ && period > 0 && elapsed_ + kTimeEpsilon >= period) {
    // Drops whole periods: 5 frames at 10 fps last 0.5 s, so 1.25 s becomes 0.25 s, which is frame
    // 2.
    elapsed_ -= period * std::floor((elapsed_ + kTimeEpsilon) / period);
    // The epsilon can count a period just before it is full, leaving a tiny negative rest.
    if (elapsed_ < 0) elapsed_ = 0;
  }
  const double position = fps_ > 0 ? std::floor(elapsed_ * fps_ + kTimeEpsilon) : 0;
  // Compared before the cast, so a huge position never overflows the int.
  int frame = position >= frame_count_ ? frame_count_ : static_cast<int>(position);
  if (frame >= frame_count_) {
    if (loop_) {
      frame %= frame_count_;
    } else {
      frame = frame_count_ - 1;
      playing_ = false;
    }
  }
  show_frame(frame);
  refresh_animating();
}

void FrameAnimation::show_frame(int frame) {
  frame_ = frame;
  if (frame_count_ > 0) set_sprite_name(current_sprite_name());
}

std::unique_ptr<Node> FrameAnimation::clone_self() const {
  return std::unique_ptr<Node>(new FrameAnimation(*this));
}

}  // namespace gostop::platform
