/*
 * Turns RGBA pixels into the bytes of a PNG file and writes them to disk. encode_png puts a filter
 * byte before each row, compresses all rows together with zlib and wraps the result in chunks.
 * write_png_file encodes before it opens anything and takes an empty result as failure, so a
 * picture that cannot be encoded leaves an existing file untouched.
 */
#include "platform/sdl/png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>

namespace gostop::platform::sdl {
namespace {

// Most significant byte first, as PNG stores its integers: 1280 (0x500) is appended as 00 00 05
// 00.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Appends one chunk: length, type, data and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // Kept as an index because the inserts below may reallocate `out`. The CRC starts here, so the
  // length field stays out of it.
  const std::size_t type_at = out.size();
  // `type + 4` leaves out the literal's terminating zero.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + type_at, static_cast<uInt>(4 + data.size()));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const RgbaImage& image) {
  if (!image.valid()) return {};
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
  const std::size_t height = static_cast<std::size_t>(image.height);

  // Every row gets filter type 0 (none) in front of its bytes.
  std::vector<std::uint8_t> raw;
  // One extra byte a row for the filter type: 1280 x 720 needs (5120 + 1) * 720 = 3,687,120 bytes.
  raw.reserve((row_bytes + 1) * height);
  for (std::size_t y = 0; y < height; ++y) {
    raw.push_back(0);
    const std::uint8_t* row = image.pixels.data() + y * row_bytes;
    raw.insert(raw.end(), row, row + row_bytes);
  }
  // The worst-case size, so the output always has room. compress2 reads packed_size as the
  // capacity and overwrites it with the length used, to which the buffer is then cut.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packed_size);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // bit depth, RGBA, deflate, adaptive filters, no interlace
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

bool write_png_file(const RgbaImage& image, const std::filesystem::path& path, std::string& error) {
  std::vector<std::uint8_t> bytes = encode_png(image);
  if (bytes.empty()) {
    error = "the picture could not be encoded (" + std::to_string(image.width) + " x " +
            std::to_string(image.height) + ", " + std::to_string(image.pixels.size()) + " bytes)";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check below also catches an error that shows up
  // only then, such as a full disk.
  file.close();
  if (!file) {
    error = "writing " + path.string() + " failed";
    return false;
  }
  return true;
}

}  // namespace gostop::platform::sdl
