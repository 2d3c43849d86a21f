// Audio playback on numbered channels. Backends: the recording one (tests, headless) and SDL_mixer.
#pragma once

#include <string>

namespace gostop::platform {

// A clip is named by its resource path without extension ("Sound/Card_Down"). A backend that has no
// file for a clip reports it as not loadable and plays nothing.
//
// What every backend does alike: channels are numbered 0 to channel_count() - 1 and calls naming any
// other channel are ignored; play() on a channel that is playing replaces what it plays; a clip played
// without looping ends by itself and is_playing() turns false; play() of a clip that cannot be loaded
// leaves the channel as it was; volumes are clamped to 0..1 and kept while the channel is muted.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int channel_count() const = 0;
  // Whether a clip exists for this resource path (loads it on first ask).
  virtual bool load(const std::string& clip) = 0;
  virtual void play(int channel, const std::string& clip, bool loop) = 0;
  virtual void stop(int channel) = 0;
  virtual bool is_playing(int channel) const = 0;
  virtual void set_volume(int channel, float volume) = 0;  // 0..1
  virtual void set_mute(int channel, bool mute) = 0;
};

}  // namespace gostop::platform
