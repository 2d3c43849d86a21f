// Starts and stops the SDL subsystems and SDL2_ttf for the objects that use them.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::platform::sdl {

// Holds SDL subsystems (SDL_INIT_VIDEO, SDL_INIT_AUDIO, or 0 for none) and SDL2_ttf while it lives.
// SDL and SDL2_ttf count their starts, so several holders may live at once. Throws
// std::runtime_error with SDL's reason when a subsystem does not start.
class SdlLibraries {
 public:
  explicit SdlLibraries(std::uint32_t subsystems, bool with_ttf = true);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  std::uint32_t subsystems_;
  bool ttf_;
};

// Why no game window can be opened here (no display and no video driver), or empty when one can.
// Starts and stops SDL's video once to find out.
std::string video_problem();

}  // namespace gostop::platform::sdl
