// A panel whose content can be scrolled.
#pragma once

#include <string>

#include "platform/ui/panel.h"

namespace gostop::platform {

// A scroll view. `offset` is how far the content has been moved from its start (y > 0: the content
// moved up, the reader scrolled down); the children are drawn displaced by it.
class ScrollView : public Panel {
 public:
  explicit ScrollView(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::scroll_view; }

  const Vec3& offset() const { return offset_; }
  void set_offset(Vec3 offset) { offset_ = offset; }
  void scroll_by(float dx, float dy) { offset_.x += dx; offset_.y += dy; }
  // Back to the start.
  void reset() { offset_ = {}; }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool horizontal) { horizontal_ = horizontal; }

 protected:
  ScrollView(const ScrollView& other);
  std::unique_ptr<Node> clone_self() const override;

 private:
  Vec3 offset_{};
  bool horizontal_ = false;
};

}  // namespace gostop::platform
