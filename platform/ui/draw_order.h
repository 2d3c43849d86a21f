// The order in which a backend draws the nodes of a tree.
#pragma once

#include <vector>

#include "platform/ui/node.h"

namespace gostop::platform {

// The nodes of the subtree that are active in the hierarchy, in drawing order (first drawn first).
// Every node belongs to its nearest Panel ancestor (a panel belongs to itself; nodes outside any
// panel to the root). Panels are drawn by depth, ties in tree order; inside a panel its nodes are
// drawn by depth, ties in tree order. A panel's own nodes come before a nested panel only when the
// nested panel's depth says so. Containers are listed too; a backend draws the kinds it knows.
std::vector<const Node*> draw_order(const Node& root);

}  // namespace gostop::platform
