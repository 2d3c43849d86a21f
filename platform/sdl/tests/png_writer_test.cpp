/*
 * Checks the PNG writer by a round trip: a computed pattern is encoded, decoded by the tests' own
 * reader and compared byte for byte, in memory and through a file. The refusal cases expect an
 * empty encoding, and a false result with a filled error text from the file call.
 */
#include "platform/sdl/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/sdl/tests/png_reader.h"

namespace gostop::platform::sdl {
namespace {

// Each channel follows its own formula, so swapped channels, rows or columns change the picture;
// values wrap at 256, as x = 7 gives red 280 - 256 = 24.
RgbaImage pattern(int w, int h) {
  RgbaImage image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 40));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 70));
      image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 13));
      image.pixels.push_back(static_cast<std::uint8_t>(255 - x * y));
    }
  }
  return image;
}

TEST(PngWriter, ReadsBackTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{64, 17}}) {
    const RgbaImage image = pattern(w, h);
    const auto decoded = testing::decode_png(encode_png(image));
    ASSERT_TRUE(decoded) << w << "x" << h;
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    EXPECT_EQ(decoded->pixels, image.pixels);
  }
}

TEST(PngWriter, RefusesPicturesThatAreNotWhole) {
  RgbaImage short_buffer = pattern(4, 4);
  // 4 x 4 needs 64 bytes; 63 are left.
  short_buffer.pixels.pop_back();
  const RgbaImage cases[] = {RgbaImage{0, 4, {}}, RgbaImage{4, 0, {}}, RgbaImage{-2, 3, {}}, short_buffer};
  for (const RgbaImage& image : cases) {
    EXPECT_TRUE(encode_png(image).empty());
    std::string error;
    EXPECT_FALSE(write_png_file(image, std::filesystem::temp_directory_path() / "png-writer-never.png", error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PngWriter, ReportsAPathItCannotWrite) {
  std::string error;
  EXPECT_FALSE(write_png_file(pattern(2, 2), "/nonexistent-folder-g1/x/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder-g1/x/shot.png"), std::string::npos);
}

TEST(PngWriter, WritesAFileThatDecodes) {
  const auto path =
      std::filesystem::temp_directory_path() / ("png-writer-test-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(write_png_file(pattern(9, 9), path, error)) << error;
  const auto decoded = testing::decode_png(testing::read_file(path.string()));
  // Removed before the assertion, which on failure would end the test and leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, pattern(9, 9).pixels);
}

}  // namespace
}  // namespace gostop::platform::sdl
