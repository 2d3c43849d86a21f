/*
 * Starts the SDL subsystems and then, if asked, SDL2_ttf, and stops them in reverse order on
 * destruction.
 */
#include "platform/sdl/sdl_libraries.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace gostop::platform::sdl {

SdlLibraries::SdlLibraries(std::uint32_t subsystems, bool with_ttf) : subsystems_(subsystems), ttf_(with_ttf) {
  if (SDL_InitSubSystem(subsystems_) != 0) {
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  }
  if (ttf_ && TTF_Init() != 0) {
    // The reason is copied before SDL is shut down, which could change it. The destructor will not
    // run after the throw, so the subsystems are released here.
    const std::string why = TTF_GetError();
    SDL_QuitSubSystem(subsystems_);
    throw std::runtime_error("SDL2_ttf could not start: " + why);
  }
}

SdlLibraries::~SdlLibraries() {
  if (ttf_) TTF_Quit();
  SDL_QuitSubSystem(subsystems_);
}

std::string video_problem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return {};
}

}  // namespace gostop::platform::sdl
