// A JSON picture of a ui tree, for `--dump-ui` and for tests.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/ui/node.h"

namespace gostop::platform {

// One JSON object per node of the subtree, in tree order (the root first). Every object has "path",
// "name", "kind", "active" (own flag), "active_in_hierarchy", "position" [x, y, z], "scale"
// [x, y, z], "rotation", "depth", "alpha", "colour" "RRGGBBAA". By kind: sprites and buttons
// "atlas", "sprite", "width", "height", "fill", "mirror" [x, y]; buttons "enabled", "action" (first
// handler's name); frame animations also "prefix", "frame", "playing"; labels "text"; inputs
// "text", "hint", "focus"; scroll views "offset".
nlohmann::json dump_ui(const Node& root);

// Writes `dump_ui(root)` to `file` (indented). Throws std::runtime_error when the file cannot be
// written.
void write_ui_dump(const Node& root, const std::filesystem::path& file);

}  // namespace gostop::platform
