/*
 * Drives SOUND against a recording audio device and a clock set by hand, so a test can check which
 * clips were loaded, started and stopped, on which channel and in which order. Both objects read
 * the fixture's time, so assigning a new time moves both at once, and a booked sound starts only
 * when update() runs after its due time. Most checks compare the recorded calls as short texts.
 * The last two tests leave that pattern: one turns stored settings into channel volumes, the other
 * builds SOUND on a device with fewer channels.
 */
#include "app/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/settings/config.h"
#include "app/sound/sound_settings.h"
#include "platform/audio/recording_audio_device.h"

namespace gostop::app {
namespace {

using platform::AudioCall;

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() { audio.set_default_length(10.0); }  // clips outlast the test's steps

  // The accepted plays and stops since the last clear, as "play 3 Sound/w_GO1" / "stop 5".
  std::vector<std::string> moves() const {
    // Refused plays are left out, while stops are listed without a look at whether they were
    // accepted. The calls keep the order in which the device recorded them, so a "stop" in front
    // of a "play" shows that a busy channel was cut off first.
    std::vector<std::string> out;
    for (const AudioCall& c : audio.calls()) {
      if (c.kind == AudioCall::Kind::play && c.accepted) {
        out.push_back("play " + std::to_string(c.channel) + " " + c.clip + (c.loop ? " loop" : ""));
      } else if (c.kind == AudioCall::Kind::stop) {
        out.push_back("stop " + std::to_string(c.channel));
      }
    }
    return out;
  }
  // Counts the load calls for each clip path since the last clear. A count above 1 means that a
  // clip was loaded again, and the size of the map is the number of different clips.
  std::map<std::string, int> loads() const {
    std::map<std::string, int> out;
    for (const AudioCall& c : audio.calls()) {
      if (c.kind == AudioCall::Kind::load) ++out[c.clip];
    }
    return out;
  }

  // Time in seconds, read through the two lambdas below. Members are built in the order of their
  // declaration, so the clock and the device must stay above the objects that use them.
  double now = 0;
  platform::RecordingAudioDevice audio{[this] { return now; }};
  SOUND sound{audio, [this] { return now; }};
};

// Covers ids below and above the table as well as channel 6, one past the last channel 5. The
// final call carries a delay of one second and is still refused at once, so a bad id leaves no
// booking behind.
TEST_F(SoundTest, BoundsAndUnknownIdsPlayNothing) {
  EXPECT_FALSE(sound.play(1, SOUNDIDX::NS_MAX, 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, SOUNDIDX::S_CNT, 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, static_cast<SOUNDIDX>(-1), 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, static_cast<SOUNDIDX>(1000), 0.0f, false, -1));
  EXPECT_FALSE(sound.play(6, SOUNDIDX::NS_POPUP, 0.0f, false, -1));
  EXPECT_FALSE(sound.play(SOUNDIDX::NS_MAX, 1.0f, false));
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_TRUE(sound.bookings().empty());
}

// Spot checks at the edges of the id ranges. Ids 18 and 70 have no clip and give an empty path;
// the numbered calls run in step with their ids, from 44 for w_GO1 to 44 + 8 = 52 for w_GO9.
TEST_F(SoundTest, ClipPathsFollowTheIdTable) {
  EXPECT_EQ(sound_clip_path(0), "Sound/bgm4 로그인");
  EXPECT_EQ(sound_clip_path(17), "Sound/popup");
  EXPECT_EQ(sound_clip_path(18), "");
  EXPECT_EQ(sound_clip_path(19), "Sound/V_F_first_Bbuk");
  EXPECT_EQ(sound_clip_path(42), "Sound/w_shake");
  EXPECT_EQ(sound_clip_path(44), "Sound/w_GO1");
  EXPECT_EQ(sound_clip_path(52), "Sound/w_GO9");
  EXPECT_EQ(sound_clip_path(54), "Sound/V_F_jjok1");
  EXPECT_EQ(sound_clip_path(69), "Sound/w_game_start");
  EXPECT_EQ(sound_clip_path(70), "");
}

// The first sound loads 18 clips, as many as the ids 0 to 17. The game group adds 51, as many as
// the ids 19 to 69, which makes 69 in total. Later plays must not raise the count of a clip above
// 1.
TEST_F(SoundTest, EachGroupLoadsOnceOnFirstUse) {
  sound.play(SOUNDIDX::NS_POPUP, false);
  EXPECT_TRUE(sound.isClipLoaded_Basic());
  EXPECT_FALSE(sound.isClipLoaded_Game());
  EXPECT_EQ(loads().size(), 18u);
  sound.play(SOUNDIDX::NS_CARD_DOWN, false);
  sound.play(3, SOUNDIDX::GS_STOP_W, 0.0f, false, 0);
  EXPECT_TRUE(sound.isClipLoaded_Game());
  EXPECT_EQ(loads().size(), 69u);
  for (const auto& [clip, count] : loads()) EXPECT_EQ(count, 1) << clip;
}

TEST_F(SoundTest, VoiceSetShiftsTheIdBySetTimesFiftyOne) {
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, 1));  // 42 + 51 = 93: outside the table
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_TRUE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, 0));
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 3 Sound/w_shake"}));
  // By the same shift, set -2 would give 42 - 102 = -60, below the table. The value -1 is
  // different: other tests pass it for sounds without a voice set.
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, -2));
  // A booked call with an impossible voice set is refused now, not kept to fail later.
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 1.0f, false, 1));
  EXPECT_TRUE(sound.bookings().empty());
}

// Only the popup clip exists on this device. The delayed call for the other clip also returns
// false, so a missing clip is noticed when the call is made and not when the booking falls due.
TEST_F(SoundTest, MissingClipPlaysNothing) {
  audio.all_clips_exist(false);
  audio.add_clip("Sound/popup");
  EXPECT_FALSE(sound.play(SOUNDIDX::NS_ENTER, false));
  EXPECT_FALSE(sound.play(SOUNDIDX::NS_ENTER, 1.0f, false));
  EXPECT_TRUE(sound.bookings().empty());
  EXPECT_TRUE(sound.play(SOUNDIDX::NS_POPUP, false));
  EXPECT_EQ(audio.plays().size(), 1u);
}

// All three calls come at time 0 and the clips last 10 seconds, so channel 3 is still busy for the
// second call and channel 4 for the third.
TEST_F(SoundTest, SpokenCallsOverflowToChannelsFourAndFive) {
  for (SOUNDIDX id : {SOUNDIDX::GS_GO1_W, SOUNDIDX::GS_GO2_W, SOUNDIDX::GS_GO3_W}) {
    EXPECT_TRUE(sound.play(3, id, 0.0f, false, 0));
  }
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 3 Sound/w_GO1", "play 4 Sound/w_GO2", "play 5 Sound/w_GO3"}));

  audio.clear_calls();
  // With 3, 4 and 5 all busy, the newest call cuts off channel 5 and takes its place; channels 3
  // and 4 play on.
  EXPECT_TRUE(sound.play(3, SOUNDIDX::GS_GO4_W, 0.0f, false, 0));
  EXPECT_EQ(moves(), (std::vector<std::string>{"stop 5", "play 5 Sound/w_GO4"}));

  // Once channel 3 has finished it is used again; other channels never overflow.
  audio.clear_calls();
  // The clips started at 0 and last 10 seconds, so they have ended by now and no stop is expected
  // before the next play on channel 3.
  now = 11.0;
  sound.play(3, SOUNDIDX::GS_GO5_W, 0.0f, false, 0);
  sound.play(1, SOUNDIDX::NS_POPUP, false);
  sound.play(1, SOUNDIDX::NS_ENTER, false);
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 3 Sound/w_GO5", "play 1 Sound/popup", "stop 1",
                                               "play 1 Sound/enter"}));
}

// The limit between playing at once and booking lies somewhere from 0.005 to 0.02 seconds; the
// test fixes only these two sides.
TEST_F(SoundTest, ShortDelaysPlayAtOnceLongerOnesAreBooked) {
  EXPECT_TRUE(sound.play(2, SOUNDIDX::NS_CARD_DOWN, 0.005f, false, -1));
  EXPECT_EQ(audio.plays().size(), 1u);
  EXPECT_TRUE(sound.bookings().empty());

  now = 10.0;
  EXPECT_TRUE(sound.play(2, SOUNDIDX::NS_CARD_MOVE, 0.02f, false, -1));
  EXPECT_EQ(audio.plays().size(), 1u);
  ASSERT_EQ(sound.bookings().size(), 1u);
  // The booking holds the moment it is due, not the wait: 10.0 + 0.02 = 10.02. The expected value
  // goes through float as the argument does, since 0.02f is not exactly 0.02 in double.
  EXPECT_DOUBLE_EQ(sound.bookings()[0].m_delay, 10.0 + static_cast<double>(0.02f));

  // 10.01 is before the due time 10.02, so this update starts nothing; 10.05 is past it.
  now = 10.01;
  sound.update();
  EXPECT_EQ(audio.plays().size(), 1u);
  now = 10.05;
  sound.update();
  ASSERT_EQ(audio.plays().size(), 2u);
  EXPECT_EQ(audio.plays()[1].clip, "Sound/Card_Move");
  EXPECT_EQ(audio.plays()[1].channel, 2);
  EXPECT_TRUE(sound.bookings().empty());
}

TEST_F(SoundTest, AShortDelayStillPlaysTheChosenVoiceSet) {
  // Voice set 0 is the only one the table holds; the shift must not depend on the delay.
  EXPECT_TRUE(sound.play(3, SOUNDIDX::GS_STOP_W, 0.005f, false, 0));
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_STOP_W, 0.005f, false, 1));
  EXPECT_EQ(audio.plays().size(), 1u);
}

// This overload takes the voice set as its third argument and plays on channel 0. The set has to
// survive in the booking until update() starts the sound.
TEST_F(SoundTest, ABookedVoiceCallPlaysWithItsVoiceSet) {
  EXPECT_TRUE(sound.play(SOUNDIDX::GS_STOP_W, 0.5f, 0));
  now = 1.0;
  sound.update();
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 0 Sound/w_stop"}));
}

// Both bookings are due at 0.1, yet one update starts only the first. Removing it makes update()
// pass over its neighbour, which plays on the next call.
TEST_F(SoundTest, DueBookingRightAfterARemovedOneWaitsOneFrame) {
  sound.play(1, SOUNDIDX::NS_POPUP, 0.1f, false, -1);
  sound.play(2, SOUNDIDX::NS_ENTER, 0.1f, false, -1);
  now = 1.0;
  sound.update();
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 1 Sound/popup"}));
  sound.update();
  EXPECT_EQ(moves(), (std::vector<std::string>{"play 1 Sound/popup", "play 2 Sound/enter"}));
}

TEST_F(SoundTest, StopDiscardsBookingsThatAreNotDue) {
  sound.play(1, SOUNDIDX::NS_POPUP, 2.0f, false, -1);
  sound.play(0, SOUNDIDX::BGM, true);
  sound.stop();
  EXPECT_TRUE(sound.bookings().empty());
  for (int ch = 0; ch < 6; ++ch) EXPECT_FALSE(audio.is_playing(ch));
  // Past the due time 2.0 of the discarded booking. The one recorded play is the background music
  // started before stop().
  now = 5.0;
  sound.update();
  EXPECT_EQ(audio.plays().size(), 1u);
}

TEST_F(SoundTest, LoopingSoundRestartsABusyChannel) {
  sound.play(0, SOUNDIDX::BGM, true);
  // Clears only the record; channel 0 stays busy, which is why the next play is preceded by a
  // stop.
  audio.clear_calls();
  EXPECT_TRUE(sound.play(0, SOUNDIDX::BGM_LOBBY, true));
  EXPECT_EQ(moves(), (std::vector<std::string>{"stop 0", "play 0 Sound/bgm3 배경 loop"}));
  EXPECT_TRUE(audio.is_looping(0));
}

TEST_F(SoundTest, AClipByPathPlaysOnceOnItsChannelWhileThatChannelIsHeard) {
  sound.play(1, SOUNDIDX::NS_POPUP, false);
  audio.clear_calls();
  EXPECT_TRUE(sound.play_clip(1, "Sound/button"));
  EXPECT_EQ(moves(), (std::vector<std::string>{"stop 1", "play 1 Sound/button"}));
  EXPECT_FALSE(sound.play_clip(6, "Sound/button"));
  EXPECT_FALSE(sound.play_clip(-1, "Sound/button"));
  EXPECT_FALSE(sound.play_clip(1, ""));
  // A channel at volume zero refuses the clip instead of playing it unheard, and a muted channel
  // does the same further down.
  sound.volume(1, 0.0f);
  EXPECT_FALSE(sound.play_clip(1, "Sound/button"));
  EXPECT_TRUE(sound.play_clip(2, "Sound/button")) << "only the silent channel is refused";
  sound.volume(0.5f);
  EXPECT_TRUE(sound.play_clip(1, "Sound/button")) << "the volume of all channels sets this one too";
  sound.mute(true);
  EXPECT_FALSE(sound.play_clip(1, "Sound/button"));
  // Lifts the mute on channel 1 alone after all channels were muted, which is enough for it to
  // play again.
  sound.mute(1, false);
  EXPECT_TRUE(sound.play_clip(1, "Sound/button"));
  EXPECT_EQ(loads()["Sound/button"], 1) << "loaded on first use only";
}

TEST_F(SoundTest, OverloadsPickTheirChannels) {
  struct Case {
    std::function<bool()> call;
    std::string move;
  };
  // The type of the last argument picks the overload: after a delay, a bool means looping and an
  // int means the voice set. The default channel then differs, so the same sound goes to 2 when
  // looping with a delay argument but to 1 when looping without one.
  const std::vector<Case> cases{
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, true); }, "play 2 Sound/dding loop"},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, false); }, "play 0 Sound/dding"},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, true); }, "play 1 Sound/dding loop"},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, false); }, "play 2 Sound/dding"},
      {[&] { return sound.play(4, SOUNDIDX::NS_TIMER, false); }, "play 4 Sound/dding"},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, -1); }, "play 1 Sound/dding"},
      {[&] { return sound.play(SOUNDIDX::GS_WOW_W, 0.0f, 0); }, "play 0 Sound/V_F_jjok1"},
      {[&] { return sound.playGround(SOUNDIDX::NS_TIMER, true); }, "play 1 Sound/dding loop"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Frees the channels before each case. Otherwise a sound left from an earlier case would add a
    // "stop" to the single expected move.
    sound.stop();
    audio.clear_calls();
    ASSERT_TRUE(cases[i].call()) << i;
    EXPECT_EQ(moves(), (std::vector<std::string>{cases[i].move})) << i;
  }
}

TEST_F(SoundTest, VolumeMuteAndVoiceIndex) {
  for (int ch = 0; ch < 6; ++ch) {
    EXPECT_FLOAT_EQ(audio.volume(ch), 1.0f);
    EXPECT_FALSE(audio.is_muted(ch));
  }
  sound.volume(0.4f);
  sound.volume(3, 0.7f);
  // Channel 9 does not exist, so this must change nothing. The value for a single channel also
  // leaves current_volume() at the 0.4 set for all.
  sound.volume(9, 0.1f);
  EXPECT_FLOAT_EQ(audio.volume(0), 0.4f);
  EXPECT_FLOAT_EQ(audio.volume(3), 0.7f);
  EXPECT_FLOAT_EQ(sound.current_volume(), 0.4f);
  sound.mute(true);
  sound.mute(2, false);
  EXPECT_TRUE(audio.is_muted(0));
  EXPECT_FALSE(audio.is_muted(2));
  sound.SetMWInx(3);
  EXPECT_EQ(sound.GetMWInx(), 3);
}

// Settings are percentages, so 30 becomes 0.3. BGM sets channel 0, SOUND sets 1 and 2, and VOICE
// sets 3 to 5.
TEST_F(SoundTest, VolumesFollowTheSettings) {
  platform::KeyValueStore store;
  platform::CredentialStore credentials;
  Config config(store, credentials, ConfigKeys{}, 3);
  config.setInt(CONFIGIDX::BGM, 30);
  config.setInt(CONFIGIDX::SOUND, 60);
  apply_sound_settings(sound, config);  // VOICE keeps its default 100
  EXPECT_FLOAT_EQ(audio.volume(0), 0.3f);
  EXPECT_FLOAT_EQ(audio.volume(1), 0.6f);
  EXPECT_FLOAT_EQ(audio.volume(2), 0.6f);
  for (int ch = 3; ch < 6; ++ch) EXPECT_FLOAT_EQ(audio.volume(ch), 1.0f);
}

// SOUND uses channels 0 to 5, so a device with four is refused in the constructor.
TEST(SoundDeviceTest, ADeviceWithTooFewChannelsIsRefused) {
  platform::RecordingAudioDevice small([] { return 0.0; }, 4);
  EXPECT_THROW(SOUND(small, [] { return 0.0; }), std::invalid_argument);
}

}  // namespace
}  // namespace gostop::app
