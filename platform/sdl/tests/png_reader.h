// A PNG reader for the tests: reads back what the writer makes (8-bit RGBA, no interlace, any of
// the five row filters) and checks every chunk's CRC.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/png_writer.h"

namespace gostop::platform::sdl::testing {

// PNG stores numbers big-endian. The caller makes sure that four bytes remain from `at` on.
inline std::uint32_t read_u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

// Predicts from left (a), up (b) and upper left (c): the one nearest to a + b - c wins, ties going
// to a, then b. For 10, 20, 15 the estimate is 15, so c is taken.
inline int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// The picture, or nullopt for anything malformed.
inline std::optional<RgbaImage> decode_png(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return std::nullopt;
  RgbaImage image;
  std::vector<std::uint8_t> packed;
  bool ended = false;
  // A chunk is 12 bytes plus its data: length, type and CRC take 4 each.
  for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
    const std::uint32_t length = read_u32(bytes, at);
    // Checked before the CRC and data are read, which would otherwise run past the buffer.
    if (at + 12 + length > bytes.size()) return std::nullopt;
    const std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
    uLong crc = crc32(0L, Z_NULL, 0);
    // The CRC covers type and data but not the length field.
    crc = crc32(crc, bytes.data() + at + 4, 4 + length);
    if (crc != read_u32(bytes, at + 8 + length)) return std::nullopt;
    const std::uint8_t* data = bytes.data() + at + 8;
    if (type == "IHDR") {
      // Bit depth 8, colour type 6 (RGBA) and no interlace are the only layout the row code below
      // can unpack.
      if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return std::nullopt;
      image.width = static_cast<int>(read_u32(bytes, at + 8));
      image.height = static_cast<int>(read_u32(bytes, at + 12));
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so they are joined before
      // unpacking.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  // Also catches a missing IHDR, which leaves both sizes at 0.
  if (!ended || image.width <= 0 || image.height <= 0) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // Each row has a filter byte in front: 5 x 3 pixels make 3 rows of 21, or 63 bytes.
  std::vector<std::uint8_t> raw((row + 1) * static_cast<std::size_t>(image.height));
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  image.pixels.resize(row * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t filter = raw[y * (row + 1)];
    const std::uint8_t* in = &raw[y * (row + 1) + 1];
    std::uint8_t* out = &image.pixels[y * row];
    const std::uint8_t* up = y > 0 ? &image.pixels[(y - 1) * row] : nullptr;
    for (std::size_t x = 0; x < row; ++x) {
      // Filters look back a whole pixel, 4 bytes, in the decoded output; neighbours outside the
      // picture count as 0.
      const int a = x >= 4 ? out[x - 4] : 0;
      const int b = up ? up[x] : 0;
      const int c = (up && x >= 4) ? up[x - 4] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = paeth(a, b, c); break;
        default: return std::nullopt;
      }
      // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
      out[x] = static_cast<std::uint8_t>(in[x] + predictor);
    }
  }
  return image;
}

// A file that cannot be opened gives an empty vector, which decode_png refuses.
inline std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixel at (x, y) as 0xRRGGBBAA.
inline std::uint32_t pixel(const RgbaImage& image, int x, int y) {
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)) * 4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace gostop::platform::sdl::testing
