/*
 * Plays WAV clips on mixer channels and carries on silently when there is no sound output. play,
 * and load while output is open, get their sound through chunk(), which remembers failures as well
 * as successes, so a clip's file is tried only once. Volume and mute are stored per channel even
 * without output; apply_volume passes them to the mixer when it is open.
 */
#include "platform/sdl/sdl_mixer_audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <system_error>

namespace gostop::platform::sdl {

// A negative channel count becomes 0, and in_range then refuses every channel.
SdlMixerAudioDevice::SdlMixerAudioDevice(std::filesystem::path asset_folder, int channels, LogSink log)
    : folder_(std::move(asset_folder)), log_(std::move(log)), channels_(static_cast<std::size_t>(std::max(channels, 0))) {
  try {
    libraries_ = std::make_unique<SdlLibraries>(SDL_INIT_AUDIO, false);
  } catch (const std::exception& e) {
    problem_ = e.what();
  }
  if (libraries_) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      open_ = true;
      Mix_AllocateChannels(channel_count());
    } else {
      problem_ = std::string("no sound output: ") + Mix_GetError();
    }
  }
  if (!problem_.empty() && log_) log_(problem_ + "; the game runs silent");
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  // Channels are halted before their chunks are freed, and the chunks go before the mixer closes.
  // libraries_ is a member, so SDL audio stops after this body.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (open_) Mix_CloseAudio();
}

std::filesystem::path SdlMixerAudioDevice::clip_file(const std::string& clip) const {
  // A zero byte would cut the name short once it is passed on as a C string.
  if (clip.empty() || clip.find('\0') != std::string::npos) return {};
  const std::filesystem::path relative(clip);
  // The root name is checked separately because a Windows path such as "C:x" is not absolute, yet
  // would replace the folder when joined.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return {};
  for (const auto& part : relative) {
    if (part == "..") return {};
  }
  std::filesystem::path file = folder_ / relative;
  // Appended as text, so a clip "a.b" becomes "a.b.wav"; replacing the extension would give
  // "a.wav".
  file += ".wav";
  return file;
}

Mix_Chunk* SdlMixerAudioDevice::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = nullptr;
  const std::filesystem::path file = clip_file(clip);
  std::error_code ec;
  // With the error code, a failed file query yields false instead of throwing.
  if (open_ && !file.empty() && std::filesystem::is_regular_file(file, ec)) {
    loaded = Mix_LoadWAV(file.string().c_str());
    if (!loaded && log_) log_("cannot read the sound " + file.string() + ": " + Mix_GetError());
  }
  // A null is stored too, so the failure is neither retried nor logged again.
  chunks_[clip] = loaded;
  return loaded;
}

bool SdlMixerAudioDevice::load(const std::string& clip) {
  // Without output nothing is decoded: the answer says only that the file exists.
  if (open_) return chunk(clip) != nullptr;
  const std::filesystem::path file = clip_file(clip);
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

void SdlMixerAudioDevice::play(int channel, const std::string& clip, bool loop) {
  if (!in_range(channel) || !open_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  // Set before the start, so the clip's first samples already have the channel's level.
  apply_volume(channel);
  Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlMixerAudioDevice::stop(int channel) {
  if (in_range(channel) && open_) Mix_HaltChannel(channel);
}

bool SdlMixerAudioDevice::is_playing(int channel) const {
  return in_range(channel) && open_ && Mix_Playing(channel) != 0;
}

void SdlMixerAudioDevice::set_volume(int channel, float volume) {
  if (!in_range(channel)) return;
  // NaN fails both comparisons and is taken as silence.
  channels_[static_cast<std::size_t>(channel)].volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  apply_volume(channel);
}

void SdlMixerAudioDevice::set_mute(int channel, bool mute) {
  if (!in_range(channel)) return;
  channels_[static_cast<std::size_t>(channel)].mute = mute;
  apply_volume(channel);
}

void SdlMixerAudioDevice::apply_volume(int channel) {
  if (!open_) return;
  const Channel& ch = channels_[static_cast<std::size_t>(channel)];
  // Adding 0.5 rounds to the nearest step of the mixer's 0 to 128: volume 0.7 gives 89.6 + 0.5,
  // cut to 90.
  Mix_Volume(channel, ch.mute ? 0 : static_cast<int>(ch.volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace gostop::platform::sdl
