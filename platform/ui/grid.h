// A layout node that places its children in cells.
#pragma once

#include <string>

#include "platform/ui/node.h"

namespace gostop::platform {

// A grid. `reposition()` puts the children in tree order into cells of `cell_width` x
// `cell_height`: along x (rows growing downwards) or along y (columns growing to the right),
// `max_per_line` cells to a line (0 = one line). Inactive children are skipped when
// `hide_inactive` is set.
class Grid : public Node {
 public:
  enum class Arrangement { horizontal, vertical };

  explicit Grid(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::grid; }

  float cell_width() const { return cell_width_; }
  float cell_height() const { return cell_height_; }
  void set_cell_size(float width, float height) { cell_width_ = width; cell_height_ = height; }
  int max_per_line() const { return max_per_line_; }
  void set_max_per_line(int count) { max_per_line_ = count < 0 ? 0 : count; }
  Arrangement arrangement() const { return arrangement_; }
  void set_arrangement(Arrangement a) { arrangement_ = a; }
  bool hide_inactive() const { return hide_inactive_; }
  void set_hide_inactive(bool hide) { hide_inactive_ = hide; }

  // Lays the children out; each keeps its z.
  void reposition();

 protected:
  Grid(const Grid& other);
  std::unique_ptr<Node> clone_self() const override;

 private:
  float cell_width_ = 100;
  float cell_height_ = 100;
  int max_per_line_ = 0;
  Arrangement arrangement_ = Arrangement::horizontal;
  bool hide_inactive_ = true;
};

}  // namespace gostop::platform
