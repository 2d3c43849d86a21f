/*
 * Builds and copies sprites, with the kind passed in by the caller so that derived kinds share the
 * member copying.
 */
#include "platform/ui/sprite.h"

#include <algorithm>

namespace gostop::platform {

Sprite::Sprite(std::string name) : Sprite(std::move(name), NodeKind::sprite) {}

Sprite::Sprite(std::string name, NodeKind kind) : Node(std::move(name), kind) {}

Sprite::Sprite(const Sprite& other, NodeKind kind)
    : Node(other, kind),
      atlas_(other.atlas_),
      sprite_name_(other.sprite_name_),
      width_(other.width_),
      height_(other.height_),
      fill_amount_(other.fill_amount_),
      fill_direction_(other.fill_direction_),
      mirror_x_(other.mirror_x_),
      mirror_y_(other.mirror_y_) {}

// NaN fails the comparison and so becomes 0, as negatives do; 1.5 is cut to 1 and 0.25 stays.
void Sprite::set_fill_amount(float fill) { fill_amount_ = fill > 0 ? std::min(fill, 1.0f) : 0.0f; }

std::unique_ptr<Node> Sprite::clone_self() const {
  return std::unique_ptr<Node>(new Sprite(*this, NodeKind::sprite));
}

}  // namespace gostop::platform
