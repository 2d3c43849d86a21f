// Textures made from painted or rasterised pictures, kept while they are used.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/png_writer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gostop::platform::sdl {

// A texture and the size of its picture in pixels.
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Textures by key. Each lookup marks its entry as used in the current frame; `end_frame` destroys
// the entries nobody used for `keep_frames` frames, so a label whose text changes every frame does
// not pile up textures.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer, std::int64_t keep_frames = 105);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture, or null when the key is not there.
  const CachedTexture* find(const std::string& key);
  // Makes a texture of the picture and keeps it under the key. An invalid picture is kept as an
  // empty entry (texture null) so it is not made again every frame.
  const CachedTexture& store(const std::string& key, const RgbaImage& picture);
  void end_frame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    CachedTexture texture;
    std::int64_t last_used = 0;
  };
  SDL_Renderer* renderer_;
  std::int64_t keep_frames_;
  std::int64_t frame_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace gostop::platform::sdl
