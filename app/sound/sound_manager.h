// Music, effects and spoken calls of one client on six audio channels, at once or booked for later.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/sound/sound_idx.h"
#include "platform/audio/audio_device.h"

namespace gostop::app {

// One booked sound: played by the per-frame step once the clock passes `m_delay`.
struct stBOOKING {
  int m_ch = 0;
  SOUNDIDX m_idx = SOUNDIDX::BGM;
  double m_delay = 0;  // clock time, in seconds, at which it is due
  bool m_loop = false;
  int m_sex = -1;      // voice set, -1 when none applies
};

// The sound manager. Channel 0 music, 1 and 2 effects, 3 spoken calls with 4 and 5 as its overflow.
// Clips load in two groups (basic 0-17, game 19-69) on first use. Bookings are guarded by a lock
// because they are added by play and consumed by update(). Every failure to play returns false and
// changes nothing; callers may ignore the result.
class SOUND {
 public:
  using Clock = std::function<double()>;  // seconds; the game clock of the client

  static constexpr int kChannels = 6;
  static constexpr int kMusic = 0;
  static constexpr int kVoice = 3;
  static constexpr int nVoiceCount = 51;  // distance between voice sets in the clip table
  static constexpr float kBookingThreshold = 0.01f;  // delays above this are booked

  // Throws std::invalid_argument when the device has fewer than six channels or no clock is given.
  SOUND(platform::AudioDevice& device, Clock clock);

  bool play(int ch, SOUNDIDX idx, float delay, bool loop, int sex);
  bool play(SOUNDIDX idx, float delay, bool loop);  // channel 2 when looping, else 0
  bool play(SOUNDIDX idx, bool loop);               // channel 1 when looping, else 2
  bool play(int ch, SOUNDIDX idx, bool loop);
  bool play(SOUNDIDX idx, float delay, int sex);    // channel 1 below NS_MAX, else 0; not looping
  bool playGround(SOUNDIDX idx, bool loop);         // channel 1
  // Plays a clip named by its resource path ("Sound/button", a button's click sound) once on `ch`,
  // stopping what the channel plays. Nothing plays (false) while the channel's sound is off (muted
  // or at volume 0), for a channel outside 0-5, or when the clip cannot be loaded (asked once).
  bool play_clip(int ch, const std::string& clip);

  // Plays the bookings that are due. Call once per frame.
  void update();

  void stop();        // all channels; discards every booking
  void stop(int ch);  // channels outside 0-5 are ignored
  void volume(float fvolume);
  void volume(int ch, float fvolume);
  void mute(bool bmute);
  void mute(int ch, bool bmute);

  void SetMWInx(int inx) { MWInto = inx; }
  int GetMWInx() const { return MWInto; }

  float current_volume() const { return _fvolume; }
  bool muted() const { return _bmute; }
  bool isClipLoaded_Basic() const { return basic_loaded_; }
  bool isClipLoaded_Game() const { return game_loaded_; }
  std::vector<stBOOKING> bookings() const;

 private:
  void load_group_for(std::int32_t id);
  bool play_now(int ch, std::int32_t id, bool loop);
  static bool valid_channel(int ch) { return ch >= 0 && ch < kChannels; }

  platform::AudioDevice& device_;
  Clock clock_;
  float _fvolume = 1.0f;
  bool _bmute = false;
  int MWInto = 0;
  bool basic_loaded_ = false;
  bool game_loaded_ = false;
  std::array<bool, kSoundCount> has_clip_{};
  std::map<std::string, bool> named_clips_;  // play_clip's clips: whether each could be loaded
  std::array<float, kChannels> channel_volume_{};
  std::array<bool, kChannels> channel_mute_{};
  mutable std::mutex booking_mutex_;
  std::vector<stBOOKING> lbookingList;
};

}  // namespace gostop::app
