// A drawing group: everything under a panel is drawn together, ordered among panels by depth.
#pragma once

#include <string>

#include "platform/ui/node.h"

namespace gostop::platform {

// A panel. Its depth orders it among all panels; the depths of the nodes inside order them within
// it (see draw_order). A panel with a clip size shows its content only inside a box of that size
// centred on its position (a scrolling line that must not run over the screen's other parts).
class Panel : public Node {
 public:
  explicit Panel(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::panel || k == NodeKind::scroll_view; }

  // The clip box in the panel's own units; 0 x 0 (the default) clips nothing.
  float clip_width() const { return clip_width_; }
  float clip_height() const { return clip_height_; }
  bool clips() const { return clip_width_ > 0 && clip_height_ > 0; }
  void set_clip_size(float width, float height) {
    clip_width_ = width;
    clip_height_ = height;
  }

 protected:
  Panel(std::string name, NodeKind kind);
  Panel(const Panel& other, NodeKind kind);
  std::unique_ptr<Node> clone_self() const override;

 private:
  float clip_width_ = 0;
  float clip_height_ = 0;
};

}  // namespace gostop::platform
