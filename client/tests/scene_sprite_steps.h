// The steps through the client that show every scene and dialog, and the sprite names the scenes
// build while they run: shared by the checks that every such name is painted, and painted as before.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "client/client.h"

namespace gostop::client::testing {

// One step through the client: what it does, the scene it then shows, and what must show after it
// (the dialog it opened), when that can be asked.
struct SceneStep {
  std::string what;
  std::string scene;
  std::function<void(Client&)> run;
  std::function<bool(Client&)> shown = {};
};

// Login, then the lobby, then the game scene, each with the dialogs its screen services open.
std::vector<SceneStep> scene_steps();

// A family of names the code builds while a scene runs: `prefix` + each number + `suffix`.
struct SpriteFamily {
  const char* where;  // the code that sets them
  std::string prefix;
  std::vector<int> numbers;
  std::string suffix;
};

std::vector<SpriteFamily> built_sprite_families();
// Single names the code sets while a scene runs.
std::span<const char* const> built_sprite_names();

}  // namespace gostop::client::testing
