/*
 * Places child nodes in cells by writing their positions. This happens only when `reposition()` is
 * called, so it must be called again after children or settings change.
 */
#include "platform/ui/grid.h"

namespace gostop::platform {

Grid::Grid(std::string name) : Node(std::move(name), NodeKind::grid) {}

Grid::Grid(const Grid& other)
    : Node(other, NodeKind::grid),
      cell_width_(other.cell_width_),
      cell_height_(other.cell_height_),
      max_per_line_(other.max_per_line_),
      arrangement_(other.arrangement_),
      hide_inactive_(other.hide_inactive_) {}

void Grid::reposition() {
  int index = 0;
  for (const auto& c : children()) {
    // A skipped child uses up no index, so the next one closes the gap.
    if (hide_inactive_ && !c->active_self()) continue;
    const int line = max_per_line_ > 0 ? index / max_per_line_ : 0;
    const int place = max_per_line_ > 0 ? index % max_per_line_ : index;
    const float z = c->position().z;
    if (arrangement_ == Arrangement::horizontal) {
      c->set_position(static_cast<float>(place) * cell_width_, -static_cast<float>(line) * cell_height_, z);
    } else {
      c->set_position(static_cast<float>(line) * cell_width_, -static_cast<float>(place) * cell_height_, z);
    }
    ++index;
  }
}

std::unique_ptr<Node> Grid::clone_self() const { return std::unique_ptr<Node>(new Grid(*this)); }

}  // namespace gostop::platform
