/*
 * Turns requests for a sound into calls on the audio device, either at once or through a list of
 * bookings. The overloads with fewer arguments pick a channel and end in the five-argument play,
 * which checks the request, loads the clip group and then plays or books. A booking waits until
 * update finds it due and sends it through the same play with no delay. Volume and mute are
 * recorded per channel as well as sent to the device, because play_clip consults them.
 */
#include "app/sound/sound_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gostop::app {

SOUND::SOUND(platform::AudioDevice& device, Clock clock) : device_(device), clock_(std::move(clock)) {
  if (device_.channel_count() < kChannels) {
    throw std::invalid_argument("the sound manager needs an audio device with six channels");
  }
  if (!clock_) throw std::invalid_argument("the sound manager needs a clock");
  // Brings the device in line with the starting state held here: full volume and not muted.
  for (int ch = 0; ch < kChannels; ++ch) {
    channel_volume_[static_cast<std::size_t>(ch)] = _fvolume;
    device_.set_volume(ch, _fvolume);
    device_.set_mute(ch, _bmute);
  }
}

void SOUND::load_group_for(std::int32_t id) {
  const bool basic = id < kBasicGroupEnd;
  bool& loaded = basic ? basic_loaded_ : game_loaded_;
  if (loaded) return;
  // Set before the loading, so a group is requested once. A clip that failed keeps false in
  // has_clip_ and is not asked for again.
  loaded = true;
  // The game group starts at 19, so has_clip_ stays false for the bound 18 and play refuses it.
  const std::int32_t first = basic ? 0 : kBasicGroupEnd + 1;
  const std::int32_t end = basic ? kBasicGroupEnd : kSoundCount;
  for (std::int32_t i = first; i < end; ++i) {
    has_clip_[static_cast<std::size_t>(i)] = device_.load(std::string(sound_clip_path(i)));
  }
}

bool SOUND::play(int ch, SOUNDIDX idx, float delay, bool loop, int sex) {
  std::int32_t id = static_cast<std::int32_t>(idx);
  if (id < 0 || id >= kSoundCount) return false;
  if (!valid_channel(ch)) return false;
  load_group_for(id);
  // The voice set is resolved before deciding to book, so a booking that could never play is refused
  // now and a short delay still plays the chosen voice.
  std::int32_t voiced = id;
  if (sex != -1) {
    // Worked out in 64 bits so that a large voice set cannot overflow. Set 0 leaves the id as it
    // is, while id 19 with set 1 gives 70, which is past the table and refused.
    const std::int64_t shifted = static_cast<std::int64_t>(id) + static_cast<std::int64_t>(sex) * nVoiceCount;
    if (shifted < 0 || shifted >= kSoundCount) return false;
    voiced = static_cast<std::int32_t>(shifted);
    load_group_for(voiced);
  }
  if (!has_clip_[static_cast<std::size_t>(voiced)]) return false;
  // A delay of 0.005 plays now. A delay of 0.5 requested at clock 10 is booked for 10.5.
  if (delay > kBookingThreshold) {
    std::lock_guard lock(booking_mutex_);
    // Keeps the original id and voice set, not the shifted id, because play applies the shift
    // again when the booking comes due.
    lbookingList.push_back({ch, idx, clock_() + static_cast<double>(delay), loop, sex});
    return true;
  }
  return play_now(ch, voiced, loop);
}

bool SOUND::play_clip(int ch, const std::string& clip) {
  if (!valid_channel(ch) || clip.empty()) return false;
  const auto index = static_cast<std::size_t>(ch);
  if (channel_mute_[index] || channel_volume_[index] <= 0) return false;
  // The load result is remembered, failure included, so a clip that could not be loaded stays
  // silent for the life of this object.
  auto known = named_clips_.find(clip);
  if (known == named_clips_.end()) known = named_clips_.emplace(clip, device_.load(clip)).first;
  if (!known->second) return false;
  if (device_.is_playing(ch)) device_.stop(ch);
  device_.play(ch, clip, false);
  return true;
}

bool SOUND::play_now(int ch, std::int32_t id, bool loop) {
  // Spoken calls overlap where they can: 3 if free, then 4, then 5. With all three busy, the call
  // on 5 is cut off by the new one.
  if (ch == kVoice && device_.is_playing(kVoice)) {
    ch = device_.is_playing(kVoice + 1) ? kVoice + 2 : kVoice + 1;
  }
  if (device_.is_playing(ch)) device_.stop(ch);
  device_.play(ch, std::string(sound_clip_path(id)), loop);
  return true;
}

bool SOUND::play(SOUNDIDX idx, float delay, bool loop) { return play(loop ? 2 : 0, idx, delay, loop, -1); }

bool SOUND::play(SOUNDIDX idx, bool loop) { return play(loop ? 1 : 2, idx, 0.0f, loop, -1); }

bool SOUND::play(int ch, SOUNDIDX idx, bool loop) { return play(ch, idx, 0.0f, loop, -1); }

// Only the type of the third argument separates this from the looping overload: true means loop,
// while 1 means voice set 1.
bool SOUND::play(SOUNDIDX idx, float delay, int sex) {
  const int ch = static_cast<std::int32_t>(idx) < kBasicGroupEnd ? 1 : 0;
  return play(ch, idx, delay, false, sex);
}

bool SOUND::playGround(SOUNDIDX idx, bool loop) { return play(1, idx, 0.0f, loop, -1); }

void SOUND::update() {
  std::vector<stBOOKING> due;
  {
    std::lock_guard lock(booking_mutex_);
    const double now = clock_();
    // A removal moves the next booking into the freed position; it is looked at in the next frame.
    for (std::size_t i = 0; i < lbookingList.size(); ++i) {
      // Strictly later than the due time, so a booking due at 10.5 is still waiting when the clock
      // reads exactly 10.5.
      if (lbookingList[i].m_delay < now) {
        due.push_back(lbookingList[i]);
        lbookingList.erase(lbookingList.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Played outside the lock: play takes it itself.
  for (const auto& b : due) play(b.m_ch, b.m_idx, 0.0f, b.m_loop, b.m_sex);
}

void SOUND::stop() {
  for (int ch = 0; ch < kChannels; ++ch) device_.stop(ch);
  std::lock_guard lock(booking_mutex_);
  lbookingList.clear();
}

void SOUND::stop(int ch) {
  if (valid_channel(ch)) device_.stop(ch);
}

void SOUND::volume(float fvolume) {
  _fvolume = std::clamp(fvolume, 0.0f, 1.0f);
  for (int ch = 0; ch < kChannels; ++ch) volume(ch, _fvolume);
}

void SOUND::volume(int ch, float fvolume) {
  if (!valid_channel(ch)) return;
  // NaN counts as silence, like a volume below 0.
  const float clamped = fvolume > 0 ? std::min(fvolume, 1.0f) : 0.0f;
  channel_volume_[static_cast<std::size_t>(ch)] = clamped;
  device_.set_volume(ch, clamped);
}

void SOUND::mute(bool bmute) {
  _bmute = bmute;
  // Overwrites the separate mute state of the channels, so unmuting everything also unmutes a
  // channel that was muted alone.
  for (int ch = 0; ch < kChannels; ++ch) mute(ch, bmute);
}

void SOUND::mute(int ch, bool bmute) {
  if (!valid_channel(ch)) return;
  channel_mute_[static_cast<std::size_t>(ch)] = bmute;
  device_.set_mute(ch, bmute);
}

std::vector<stBOOKING> SOUND::bookings() const {
  std::lock_guard lock(booking_mutex_);
  return lbookingList;
}

}  // namespace gostop::app
