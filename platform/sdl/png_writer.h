// PNG encoding of 8-bit RGBA pixels (zlib for the image data and the checksums).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gostop::platform::sdl {

// A picture in memory: rows top to bottom, 4 bytes a pixel in the order R, G, B, A.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  bool valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
};

// The bytes of a PNG file (colour type 6, 8 bits a channel, no interlace). Empty when the image is
// not valid (a zero size or a pixel buffer of the wrong length) or compression fails.
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

// Writes the image as a PNG file. On failure returns false and says why in `error`.
bool write_png_file(const RgbaImage& image, const std::filesystem::path& path, std::string& error);

}  // namespace gostop::platform::sdl
