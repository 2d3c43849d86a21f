// Audio on SDL_mixer's channels, clips read from WAV files under an asset folder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/sdl/sdl_libraries.h"

struct Mix_Chunk;

namespace gostop::platform::sdl {

// Plays clips on SDL_mixer's channels (six by default). A clip "Sound/Card_Down" is the file
// <asset folder>/Sound/Card_Down.wav; it is read on first use and kept. A clip whose file is missing
// or unreadable, or whose path is absolute or climbs out of the folder (".."), cannot be loaded and
// plays nothing. When no audio device can be opened (a machine without sound) the device still
// answers load() from the files, and plays nothing; `problem()` tells why.
class SdlMixerAudioDevice : public AudioDevice {
 public:
  using LogSink = std::function<void(const std::string&)>;
  static constexpr int kDefaultChannels = 6;

  explicit SdlMixerAudioDevice(std::filesystem::path asset_folder, int channels = kDefaultChannels, LogSink log = {});
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  int channel_count() const override { return static_cast<int>(channels_.size()); }
  bool load(const std::string& clip) override;
  void play(int channel, const std::string& clip, bool loop) override;
  void stop(int channel) override;
  bool is_playing(int channel) const override;
  void set_volume(int channel, float volume) override;
  void set_mute(int channel, bool mute) override;

  bool has_output() const { return open_; }
  const std::string& problem() const { return problem_; }
  // The file a clip is read from; empty for a path that is not allowed.
  std::filesystem::path clip_file(const std::string& clip) const;

 private:
  struct Channel {
    float volume = 1;
    bool mute = false;
  };
  bool in_range(int channel) const { return channel >= 0 && channel < channel_count(); }
  void apply_volume(int channel);
  Mix_Chunk* chunk(const std::string& clip);

  std::filesystem::path folder_;
  LogSink log_;
  std::unique_ptr<SdlLibraries> libraries_;
  bool open_ = false;
  std::string problem_;
  std::vector<Channel> channels_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null for clips that could not be read
};

}  // namespace gostop::platform::sdl
