// Makes SDL run without a display or sound card in the tests: the dummy video and audio drivers.
#pragma once

#include <cstdlib>

namespace gostop::platform::sdl::testing {

inline void use_headless_drivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace gostop::platform::sdl::testing
