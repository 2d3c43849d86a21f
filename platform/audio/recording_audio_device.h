// The audio backend for tests and headless runs: plays nothing, remembers everything.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace gostop::platform {

// One call made on a RecordingAudioDevice, stamped with the time source's clock.
struct AudioCall {
  enum class Kind { load, play, stop, volume, mute };
  Kind kind = Kind::play;
  double time = 0;        // seconds, from the device's time source
  int channel = -1;       // -1 for load
  std::string clip;       // load and play
  bool loop = false;      // play
  float volume = 0;       // volume
  bool mute = false;      // mute
  bool accepted = false;  // the call took effect (known clip, channel in range)
};

// Records every call and keeps each channel's state the way a real mixer would: a clip played once
// stops being played after its length (1 s unless set per clip), a looping clip plays until stopped,
// and a clip the device does not know plays nothing. By default every clip exists; a test can instead
// name the clips that exist to simulate missing files.
class RecordingAudioDevice : public AudioDevice {
 public:
  static constexpr int kDefaultChannels = 6;

  explicit RecordingAudioDevice(std::function<double()> now, int channels = kDefaultChannels);

  // AudioDevice
  int channel_count() const override { return static_cast<int>(channels_.size()); }
  bool load(const std::string& clip) override;
  void play(int channel, const std::string& clip, bool loop) override;
  void stop(int channel) override;
  bool is_playing(int channel) const override;
  void set_volume(int channel, float volume) override;
  void set_mute(int channel, bool mute) override;

  // Which clips exist: all of them (the default), or only those added after all_clips_exist(false).
  void all_clips_exist(bool all) { all_clips_exist_ = all; }
  void add_clip(const std::string& clip) { known_clips_.insert(clip); }
  void remove_clip(const std::string& clip) { known_clips_.erase(clip); }
  bool clip_exists(const std::string& clip) const;

  void set_default_length(double seconds) { default_length_ = seconds; }
  void set_clip_length(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
  double clip_length(const std::string& clip) const;

  // Everything called so far, oldest first, and the accepted plays alone.
  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<AudioCall> plays() const;
  void clear_calls() { calls_.clear(); }
  // Whether every call is kept (the default, for tests); off, only the last one is, so a long
  // headless run (a bot) does not grow.
  void keep_calls(bool keep) { keep_calls_ = keep; }

  // The state of one channel; for channels out of range: empty clip, volume 0, not muted.
  std::string current_clip(int channel) const;  // the clip last started, even if it has ended
  bool is_looping(int channel) const;
  float volume(int channel) const;
  bool is_muted(int channel) const;

 private:
  struct Channel {
    std::string clip;
    bool loop = false;
    bool active = false;
    double started = 0;
    float volume = 1;
    bool mute = false;
  };
  bool in_range(int channel) const { return channel >= 0 && channel < channel_count(); }
  AudioCall& record(AudioCall::Kind kind, int channel);

  std::function<double()> now_;
  std::vector<Channel> channels_;
  std::vector<AudioCall> calls_;
  bool all_clips_exist_ = true;
  std::set<std::string> known_clips_;
  double default_length_ = 1.0;
  std::map<std::string, double> lengths_;
  bool keep_calls_ = true;
};

}  // namespace gostop::platform
