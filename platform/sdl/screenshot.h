// Pictures of the ui tree as PNG files, drawn by the software renderer without any window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/sdl/font_set.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/ui/node.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace gostop::platform::sdl {

class UiRenderer;

// Draws a ui tree into a 1280 x 720 picture in memory with SDL's software renderer; needs no video
// driver (it also runs under SDL_VIDEODRIVER=dummy). Keep one to take several pictures cheaply: the
// fonts and painted pictures stay cached. The pictures come from `painters` (the game's art fills
// them; a name no rule takes is drawn as a placeholder). Throws std::runtime_error when SDL cannot
// set it up.
class Screenshotter {
 public:
  using LogSink = std::function<void(const std::string&)>;

  explicit Screenshotter(LogSink log = {}, FontFiles fonts = {}, PainterRegistry painters = {});
  ~Screenshotter();
  Screenshotter(const Screenshotter&) = delete;
  Screenshotter& operator=(const Screenshotter&) = delete;

  RgbaImage render(const Node& root);
  // Renders and writes a PNG file; false with the reason in `error` when writing fails.
  bool save(const Node& root, const std::filesystem::path& path, std::string& error);
  // Sprite names that had no painter in the pictures taken so far.
  const std::set<std::string>& placeholder_sprites() const;
  // The painters; the game's art adds its rules here.
  PainterRegistry& painters() { return painters_; }

 private:
  SdlLibraries libraries_;
  FontSet fonts_;
  PainterRegistry painters_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
};

// One picture of the tree written to `path` (a Screenshotter made for the one picture).
bool save_screenshot(const Node& root, const PainterRegistry& painters, const std::filesystem::path& path,
                     std::string& error);

}  // namespace gostop::platform::sdl
