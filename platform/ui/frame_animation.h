// A sprite that cycles through the numbered sprite names of a prefix.
#pragma once

#include <string>

#include "platform/ui/sprite.h"

namespace gostop::platform {

// A frame animation: frame i (0-based) shows the sprite `prefix` + (i + 1), so prefix "img_anibbuck_"
// with 5 frames shows "img_anibbuck_1" to "img_anibbuck_5". Frame i is shown from i / fps seconds
// after `play()`. Without `loop` it stops on the last frame. It advances with the tree's animation
// pass on its time base while active in the hierarchy.
class FrameAnimation : public Sprite {
 public:
  explicit FrameAnimation(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::frame_animation; }

  const std::string& prefix() const { return prefix_; }
  // Sets prefix and frame count (negative counts become 0) and shows the first frame.
  void set_frames(std::string prefix, int frame_count);
  int frame_count() const { return frame_count_; }
  float fps() const { return fps_; }
  void set_fps(float fps) { fps_ = fps > 0 ? fps : 0; }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  TimeBase time_base() const { return time_base_; }
  void set_time_base(TimeBase base) { time_base_ = base; }

  // Starts from the first frame.
  void play();
  void stop();
  bool playing() const { return playing_; }
  int current_frame() const { return frame_; }
  // prefix + (current frame + 1); empty without frames.
  std::string current_sprite_name() const;

 protected:
  FrameAnimation(const FrameAnimation& other);
  std::unique_ptr<Node> clone_self() const override;
  bool wants_advance() const override { return playing_; }
  void advance_self(const FrameDelta& delta) override;

 private:
  void show_frame(int frame);

  std::string prefix_;
  int frame_count_ = 0;
  float fps_ = 10;
  bool loop_ = true;
  TimeBase time_base_ = TimeBase::game;
  bool playing_ = false;
  int frame_ = 0;
  double elapsed_ = 0;
};

}  // namespace gostop::platform
