/*
 * Both checks walk the subtree recursively and append paths to one shared list, which the public
 * functions create and return.
 */
#include "platform/ui/tree_check.h"

#include <algorithm>
#include <set>

#include "platform/ui/sprite.h"

namespace gostop::platform {

namespace {

void collect_duplicates(const Node& node, std::vector<std::string>& out) {
  const auto& children = node.children();
  std::set<std::string_view> seen;
  std::set<std::string_view> reported;
  for (const auto& c : children) {
    // With three siblings named "a", the second fails to enter `seen` but enters `reported`, so
    // its path is listed; the third fails both and adds nothing.
    if (!seen.insert(c->name()).second && reported.insert(c->name()).second) out.push_back(c->path());
  }
  for (const auto& c : children) collect_duplicates(*c, out);
}

void collect_unnamed(const Node& node, std::vector<std::string>& out) {
  // An inactive node hides everything below it, so the walk stops here.
  if (!node.active_self()) return;
  if (const Sprite* s = node.as<Sprite>(); s && s->sprite_name().empty()) out.push_back(node.path());
  for (const auto& c : node.children()) collect_unnamed(*c, out);
}

}  // namespace

std::vector<std::string> duplicate_paths(const Node& root) {
  std::vector<std::string> out;
  collect_duplicates(root, out);
  return out;
}

std::vector<std::string> unnamed_sprites(const Node& root) {
  std::vector<std::string> out;
  // The walk tests own flags from `root` down; this covers the ancestors above it.
  if (root.active_in_hierarchy()) collect_unnamed(root, out);
  return out;
}

}  // namespace gostop::platform
