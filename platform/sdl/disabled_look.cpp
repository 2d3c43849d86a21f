#include "platform/sdl/disabled_look.h"

#include <algorithm>
#include <cstddef>

namespace gostop::platform::sdl {
namespace {

// How much of a pixel's own brightness stays; the rest is mid grey.
constexpr float kContrast = 0.55f;
constexpr float kMidGrey = 128;

}  // namespace

void grey_out(RgbaImage& image) {
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const float brightness = 0.299f * image.pixels[i] + 0.587f * image.pixels[i + 1] + 0.114f * image.pixels[i + 2];
    const float grey = std::clamp(brightness * kContrast + kMidGrey * (1 - kContrast), 0.0f, 255.0f);
    const auto value = static_cast<std::uint8_t>(grey + 0.5f);
    image.pixels[i] = value;
    image.pixels[i + 1] = value;
    image.pixels[i + 2] = value;
  }
}

}  // namespace gostop::platform::sdl
