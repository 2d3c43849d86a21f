/*
 * Simulates audio playback without sound: it logs calls that change or load something and keeps
 * the state each channel would have. Every such call is logged first, with its time and whether it
 * was accepted, and only an accepted one changes a channel. Nothing runs in the background;
 * whether a clip has ended is worked out from the injected clock when asked.
 */
#include "platform/audio/recording_audio_device.h"

#include <algorithm>
#include <utility>

namespace gostop::platform {

// A negative channel count is taken as 0, which makes every channel out of range.
RecordingAudioDevice::RecordingAudioDevice(std::function<double()> now, int channels)
    : now_(std::move(now)), channels_(static_cast<std::size_t>(std::max(channels, 0))) {}

// The returned reference is for filling in at once. When calls are not kept, the next record()
// clears the list and only the newest call remains.
AudioCall& RecordingAudioDevice::record(AudioCall::Kind kind, int channel) {
  if (!keep_calls_) calls_.clear();
  AudioCall& call = calls_.emplace_back();
  call.kind = kind;
  call.time = now_ ? now_() : 0.0;
  call.channel = channel;
  return call;
}

bool RecordingAudioDevice::clip_exists(const std::string& clip) const {
  return all_clips_exist_ || known_clips_.count(clip) != 0;
}

double RecordingAudioDevice::clip_length(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? default_length_ : it->second;
}

bool RecordingAudioDevice::load(const std::string& clip) {
  // Loading concerns no channel, so -1 is logged.
  AudioCall& call = record(AudioCall::Kind::load, -1);
  call.clip = clip;
  call.accepted = clip_exists(clip);
  return call.accepted;
}

void RecordingAudioDevice::play(int channel, const std::string& clip, bool loop) {
  AudioCall& call = record(AudioCall::Kind::play, channel);
  call.clip = clip;
  call.loop = loop;
  call.accepted = in_range(channel) && clip_exists(clip);
  // A refused play stays in the log but leaves the channel's current clip running.
  if (!call.accepted) return;
  Channel& ch = channels_[static_cast<std::size_t>(channel)];
  ch.clip = clip;
  ch.loop = loop;
  ch.active = true;
  ch.started = call.time;
}

void RecordingAudioDevice::stop(int channel) {
  AudioCall& call = record(AudioCall::Kind::stop, channel);
  call.accepted = in_range(channel);
  // Clip and loop flag are kept, so current_clip() and is_looping() still describe the last
  // accepted play after a stop.
  if (call.accepted) channels_[static_cast<std::size_t>(channel)].active = false;
}

bool RecordingAudioDevice::is_playing(int channel) const {
  if (!in_range(channel)) return false;
  const Channel& ch = channels_[static_cast<std::size_t>(channel)];
  if (!ch.active) return false;
  if (ch.loop) return true;
  double now = now_ ? now_() : 0.0;
  // The active flag is not cleared when a clip runs out. Started at 2.0 with length 0.5, it plays
  // at 2.4 and has ended at 2.5.
  return now < ch.started + clip_length(ch.clip);
}

void RecordingAudioDevice::set_volume(int channel, float volume) {
  AudioCall& call = record(AudioCall::Kind::volume, channel);
  // The log holds the volume as requested and the channel the clamped one: 1.5 is logged as 1.5
  // and stored as 1.0.
  call.volume = volume;
  call.accepted = in_range(channel);
  // NaN fails both comparisons of clamp; it is taken as silence.
  if (call.accepted) channels_[static_cast<std::size_t>(channel)].volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

void RecordingAudioDevice::set_mute(int channel, bool mute) {
  AudioCall& call = record(AudioCall::Kind::mute, channel);
  call.mute = mute;
  call.accepted = in_range(channel);
  // The volume is left alone, so unmuting brings back the last one set.
  if (call.accepted) channels_[static_cast<std::size_t>(channel)].mute = mute;
}

std::vector<AudioCall> RecordingAudioDevice::plays() const {
  std::vector<AudioCall> out;
  for (const AudioCall& call : calls_) {
    if (call.kind == AudioCall::Kind::play && call.accepted) out.push_back(call);
  }
  return out;
}

std::string RecordingAudioDevice::current_clip(int channel) const {
  return in_range(channel) ? channels_[static_cast<std::size_t>(channel)].clip : std::string();
}

bool RecordingAudioDevice::is_looping(int channel) const {
  return in_range(channel) && channels_[static_cast<std::size_t>(channel)].loop;
}

float RecordingAudioDevice::volume(int channel) const {
  return in_range(channel) ? channels_[static_cast<std::size_t>(channel)].volume : 0.0f;
}

bool RecordingAudioDevice::is_muted(int channel) const {
  return in_range(channel) && channels_[static_cast<std::size_t>(channel)].mute;
}

}  // namespace gostop::platform
