// A drawing group: everything under a panel is drawn together, ordered among panels by depth.
#pragma once

#include <string>

#include "platform/ui/node.h"

namespace gostop::platform {

// A panel. Its depth orders it among all panels; the depths of the nodes inside order them within
// it (see draw_order).
class Panel : public Node {
 public:
  explicit Panel(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::panel || k == NodeKind::scroll_view; }

 protected:
  Panel(std::string name, NodeKind kind);
  Panel(const Panel& other, NodeKind kind);
  std::unique_ptr<Node> clone_self() const override;
};

}  // namespace gostop::platform
