// A picture from an atlas, with a size, a fill amount and mirror flags.
#pragma once

#include <string>

#include "platform/ui/node.h"

namespace gostop::platform {

// How a partly filled sprite hides the rest of its picture.
enum class FillDirection { horizontal, vertical, radial };

// A sprite node: draws the picture `sprite_name` of `atlas` at `width` x `height` units.
class Sprite : public Node {
 public:
  explicit Sprite(std::string name = {});
  static bool is_kind(NodeKind k) {
    return k == NodeKind::sprite || k == NodeKind::button || k == NodeKind::frame_animation;
  }

  const std::string& atlas() const { return atlas_; }
  void set_atlas(std::string atlas) { atlas_ = std::move(atlas); }
  const std::string& sprite_name() const { return sprite_name_; }
  void set_sprite_name(std::string sprite) { sprite_name_ = std::move(sprite); }
  float width() const { return width_; }
  float height() const { return height_; }
  void set_size(float width, float height) { width_ = width; height_ = height; }
  void set_width(float width) { width_ = width; }
  void set_height(float height) { height_ = height; }
  // Visible fraction of the picture, kept within 0..1 (NaN becomes 0).
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float fill);
  FillDirection fill_direction() const { return fill_direction_; }
  void set_fill_direction(FillDirection d) { fill_direction_ = d; }
  bool mirror_x() const { return mirror_x_; }
  bool mirror_y() const { return mirror_y_; }
  void set_mirror(bool x, bool y) { mirror_x_ = x; mirror_y_ = y; }

 protected:
  Sprite(std::string name, NodeKind kind);
  Sprite(const Sprite& other, NodeKind kind);
  std::unique_ptr<Node> clone_self() const override;

 private:
  std::string atlas_;
  std::string sprite_name_;
  float width_ = 0;
  float height_ = 0;
  float fill_amount_ = 1;
  FillDirection fill_direction_ = FillDirection::horizontal;
  bool mirror_x_ = false;
  bool mirror_y_ = false;
};

}  // namespace gostop::platform
