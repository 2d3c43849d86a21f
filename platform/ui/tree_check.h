// Consistency checks of a ui tree, for tests that build whole screens.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/node.h"

namespace gostop::platform {

// Paths that name more than one node of the subtree (siblings sharing a name), each listed once in
// tree order. A lookup by such a path finds only the first of them.
std::vector<std::string> duplicate_paths(const Node& root);

// Paths of sprites (buttons and frame animations included) in the subtree that are active in the
// hierarchy and have no sprite name: they would draw nothing.
std::vector<std::string> unnamed_sprites(const Node& root);

}  // namespace gostop::platform
