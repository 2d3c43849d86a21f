/*
 * Keeps SDL textures by key and counts frames to age them: find and store stamp an entry with the
 * current frame, and end_frame drops stale entries before advancing the counter. The cache owns
 * its textures, so the renderer must outlive it.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL2/SDL.h>

namespace gostop::platform::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::int64_t keep_frames)
    : renderer_(renderer), keep_frames_(keep_frames) {}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
  }
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.last_used = frame_;
  return &it->second.texture;
}

const CachedTexture& TextureCache::store(const std::string& key, const RgbaImage& picture) {
  // Storing under a key already present replaces its texture, so copies of the old pointer go
  // stale. The entry is emptied first, so a failure below leaves it with a null texture.
  Entry& entry = entries_[key];
  if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
  entry.texture = {};
  entry.last_used = frame_;
  if (!picture.valid()) return entry.texture;
  // The surface borrows the picture's pixels without copying; they are needed only until the
  // texture has been made.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32, picture.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) return entry.texture;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return entry.texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry.texture = {texture, picture.width, picture.height};
  return entry.texture;
}

void TextureCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With 105, an entry last used in frame 0 survives the end of frame 105 and goes at the end of
    // frame 106.
    if (frame_ - it->second.last_used > keep_frames_) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace gostop::platform::sdl
