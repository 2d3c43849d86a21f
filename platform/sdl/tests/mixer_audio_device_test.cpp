/*
 * Runs the mixer device against a temporary asset folder filled with generated WAV files, checking
 * which clips load, how channels play and stop, and that channels out of range are tolerated. The
 * dummy drivers must be chosen before the device exists, so the suite's set-up does it before the
 * first fixture is built. Each fixture then writes its files and deletes its folder at the end.
 */
#include "platform/sdl/sdl_mixer_audio_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sdl/tests/headless_sdl.h"

namespace gostop::platform::sdl {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a quiet tone.
void write_wav(const fs::path& path, double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  std::vector<std::uint8_t> b;
  // WAV numbers are little-endian; shifting the bytes out gives that order on any host.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  // The RIFF size leaves out the first 8 of the 44 header bytes: 3 seconds are 66150 samples or
  // 132300 data bytes, so it holds 132336.
  tag("RIFF"); u32(36 + samples * 2); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  tag("data"); u32(samples * 2);
  // The sign flips every 25 samples, so a period is 50 samples: 22050 / 50 = 441 Hz.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 800 : -800));
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class MixerDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::use_headless_drivers(); }

  MixerDevice() {
    write_wav(base / "assets" / "Sound" / "Card_Down.wav", 3.0);
    write_wav(base / "assets" / "Sound" / "bgm4 로그인.wav", 3.0);
    // A real file one level above the assets, so that refusing ../secret is a matter of its path
    // and not of a missing file.
    write_wav(base / "secret.wav", 0.1);
    fs::create_directories(base / "assets" / "Sound" / "folder.wav");
  }
  ~MixerDevice() override { fs::remove_all(base); }

  // Each test has a folder of its own: CTest runs the tests of this file side by side.
  fs::path base = fs::temp_directory_path() /
                  ("sdl-mixer-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Declared after base, which its initialiser reads.
  SdlMixerAudioDevice device{base / "assets"};
};

TEST_F(MixerDevice, LoadsTheClipsWhoseFilesExistAndNothingOutsideTheFolder) {
  EXPECT_EQ(device.channel_count(), 6);
  EXPECT_TRUE(device.load("Sound/Card_Down"));
  EXPECT_TRUE(device.load("Sound/bgm4 로그인"));
  for (const std::string& clip : std::vector<std::string>{"Sound/Card_Hit1", "Sound/folder", "../secret", "Sound/../../secret",
                                 (base / "secret").string(), std::string()}) {
    EXPECT_FALSE(device.load(clip)) << clip;
  }
}

TEST_F(MixerDevice, PlaysStopsAndKeepsAChannelWhenTheClipIsMissing) {
  if (!device.has_output()) GTEST_SKIP() << device.problem();
  device.play(2, "Sound/Card_Down", false);
  EXPECT_TRUE(device.is_playing(2));
  EXPECT_FALSE(device.is_playing(3));
  device.play(2, "Sound/Card_Hit1", false);  // no file: the channel plays on
  EXPECT_TRUE(device.is_playing(2));
  device.stop(2);
  EXPECT_FALSE(device.is_playing(2));
  device.play(0, "Sound/bgm4 로그인", true);
  EXPECT_TRUE(device.is_playing(0));
}

TEST_F(MixerDevice, IgnoresChannelsOutOfRangeAndOddVolumes) {
  // Channels run from 0 to 5, so 6 is the first one past the end.
  device.play(6, "Sound/Card_Down", false);
  device.play(-1, "Sound/Card_Down", false);
  device.stop(17);
  device.set_volume(9, 0.5f);
  device.set_mute(-3, true);
  device.set_volume(1, std::numeric_limits<float>::quiet_NaN());
  device.set_volume(1, 7.0f);
  EXPECT_FALSE(device.is_playing(6));
  EXPECT_FALSE(device.is_playing(-1));
}

}  // namespace
}  // namespace gostop::platform::sdl
