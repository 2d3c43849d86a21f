/*
 * Flattens a node tree into a drawing list. `collect` walks the tree once, sorting nodes into one
 * group per panel and numbering them as it goes; `draw_order` then sorts the groups, and the items
 * within each, by depth and that number.
 */
#include "platform/ui/draw_order.h"

#include <algorithm>
#include <climits>

#include "platform/ui/panel.h"

namespace gostop::platform {

namespace {

struct Item {
  int depth;
  std::size_t order;
  const Node* node;
};

struct Group {
  int depth;
  std::size_t order;
  std::vector<Item> items;
};

void collect(const Node& node, std::size_t group, std::vector<Group>& groups, std::size_t& order) {
  // An inactive node hides its whole subtree.
  if (!node.active_self()) return;
  const std::size_t my_order = order++;
  if (node.as<Panel>()) {
    groups.push_back({node.depth(), my_order, {}});
    // Groups are named by index because the vector may reallocate. `group` is a by-value
    // parameter, so the panel's later siblings still land in the outer group.
    group = groups.size() - 1;
    groups[group].items.push_back({INT_MIN, my_order, &node});  // the panel itself leads its group
  } else {
    groups[group].items.push_back({node.depth(), my_order, &node});
  }
  for (const auto& c : node.children()) collect(*c, group, groups, order);
}

}  // namespace

std::vector<const Node*> draw_order(const Node& root) {
  std::vector<const Node*> result;
  if (!root.active_in_hierarchy()) return result;
  std::vector<Group> groups;
  groups.push_back({0, 0, {}});  // nodes outside any panel
  std::size_t order = 0;
  collect(root, 0, groups, order);
  auto by_depth = [](const auto& a, const auto& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; };
  std::sort(groups.begin(), groups.end(), by_depth);
  for (Group& g : groups) {
    std::sort(g.items.begin(), g.items.end(), by_depth);
    for (const Item& item : g.items) result.push_back(item.node);
  }
  return result;
}

}  // namespace gostop::platform
