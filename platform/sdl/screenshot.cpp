/*
 * Draws a ui tree into a surface in memory and copies the pixels out as an RgbaImage, which save
 * passes on to the PNG writer. The surface, the renderer on it and the UiRenderer are built once,
 * in that order, and reused by every render call; the destructor releases them in reverse.
 */
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <stdexcept>

#include "platform/sdl/ui_renderer.h"
#include "platform/sdl/ui_space.h"

namespace gostop::platform::sdl {

Screenshotter::Screenshotter(LogSink log, FontFiles fonts, PainterRegistry painters)
    : libraries_(0), fonts_(std::move(fonts)), painters_(std::move(painters)) {
  // RGBA32 means the byte order R, G, B, A on any machine, the order of RgbaImage, so rows can be
  // copied unchanged.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) throw std::runtime_error(std::string("no surface for the screenshot: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor does not run when the constructor throws, so the surface is freed here.
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("no software renderer for the screenshot: ") + SDL_GetError());
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  ui_ = std::make_unique<UiRenderer>(renderer_, fonts_, painters_, std::move(log));
}

Screenshotter::~Screenshotter() {
  // The UiRenderer works on renderer_, and the renderer draws into surface_, so each goes before
  // what it depends on.
  ui_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

const std::set<std::string>& Screenshotter::placeholder_sprites() const { return ui_->placeholder_sprites(); }

RgbaImage Screenshotter::render(const Node& root) {
  ui_->draw(root, 1.0f);
  // SDL may queue draw commands; presenting carries them out, so the surface is complete before it
  // is read.
  SDL_RenderPresent(renderer_);
  RgbaImage image;
  image.width = surface_->w;
  image.height = surface_->h;
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  SDL_LockSurface(surface_);
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row because the surface's pitch may be larger than width * 4.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                row);
  }
  SDL_UnlockSurface(surface_);
  // The screen is opaque: the picture keeps no transparency of its own.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool Screenshotter::save(const Node& root, const std::filesystem::path& path, std::string& error) {
  return write_png_file(render(root), path, error);
}

bool save_screenshot(const Node& root, const PainterRegistry& painters, const std::filesystem::path& path,
                     std::string& error) {
  try {
    Screenshotter shooter({}, {}, painters);
    return shooter.save(root, path, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace gostop::platform::sdl
