#include "app/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gostop::app {
namespace {

// Records what the sound manager asks of the device. A clip keeps playing until stopped, so the
// channel-overflow rule can be driven exactly.
class RecordingDevice : public platform::AudioDevice {
 public:
  struct Event {
    std::string what;  // "play" or "stop"
    int channel;
    std::string clip;
    bool loop;
  };

  int channel_count() const override { return 6; }
  bool load(const std::string& clip) override {
    ++loads[clip];
    return !missing.count(clip);
  }
  void play(int channel, const std::string& clip, bool loop) override {
    events.push_back({"play", channel, clip, loop});
    playing[channel] = true;
  }
  void stop(int channel) override {
    events.push_back({"stop", channel, "", false});
    playing[channel] = false;
  }
  bool is_playing(int channel) const override {
    auto it = playing.find(channel);
    return it != playing.end() && it->second;
  }
  void set_volume(int channel, float volume) override { volumes[channel] = volume; }
  void set_mute(int channel, bool mute) override { mutes[channel] = mute; }

  std::vector<Event> plays() const {
    std::vector<Event> out;
    for (const auto& e : events) {
      if (e.what == "play") out.push_back(e);
    }
    return out;
  }

  std::vector<Event> events;
  std::map<int, bool> playing;
  std::map<std::string, int> loads;
  std::map<int, float> volumes;
  std::map<int, bool> mutes;
  std::set<std::string> missing;
};

class SoundTest : public ::testing::Test {
 protected:
  RecordingDevice device;
  double now = 0;
  SOUND sound{device, [this] { return now; }};
};

TEST_F(SoundTest, BoundsAndUnknownIdsPlayNothing) {
  EXPECT_FALSE(sound.play(1, SOUNDIDX::NS_MAX, 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, SOUNDIDX::S_CNT, 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, static_cast<SOUNDIDX>(-1), 0.0f, false, -1));
  EXPECT_FALSE(sound.play(1, static_cast<SOUNDIDX>(1000), 0.0f, false, -1));
  EXPECT_FALSE(sound.play(6, SOUNDIDX::NS_POPUP, 0.0f, false, -1));
  EXPECT_TRUE(device.plays().empty());
}

TEST_F(SoundTest, ClipPathsFollowTheIdTable) {
  EXPECT_EQ(sound_clip_path(0), "Sound/bgm4 로그인");
  EXPECT_EQ(sound_clip_path(17), "Sound/popup");
  EXPECT_EQ(sound_clip_path(18), "");
  EXPECT_EQ(sound_clip_path(42), "Sound/w_shake");
  EXPECT_EQ(sound_clip_path(44), "Sound/w_GO1");
  EXPECT_EQ(sound_clip_path(52), "Sound/w_GO9");
  EXPECT_EQ(sound_clip_path(54), "Sound/V_F_jjok1");
  EXPECT_EQ(sound_clip_path(69), "Sound/w_game_start");
  EXPECT_EQ(sound_clip_path(70), "");
}

TEST_F(SoundTest, EachGroupLoadsOnceOnFirstUse) {
  sound.play(SOUNDIDX::NS_POPUP, false);
  EXPECT_TRUE(sound.isClipLoaded_Basic());
  EXPECT_FALSE(sound.isClipLoaded_Game());
  EXPECT_EQ(device.loads.size(), 18u);
  sound.play(SOUNDIDX::NS_CARD_DOWN, false);
  sound.play(3, SOUNDIDX::GS_STOP_W, 0.0f, false, 0);
  EXPECT_TRUE(sound.isClipLoaded_Game());
  EXPECT_EQ(device.loads.size(), 69u);
  for (const auto& [clip, count] : device.loads) EXPECT_EQ(count, 1) << clip;
}

TEST_F(SoundTest, VoiceSetShiftsTheIdBySetTimesFiftyOne) {
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, 1));  // 42 + 51 = 93: no such clip
  EXPECT_TRUE(device.plays().empty());
  EXPECT_TRUE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, 0));
  ASSERT_EQ(device.plays().size(), 1u);
  EXPECT_EQ(device.plays()[0].clip, "Sound/w_shake");
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 0.0f, false, -2));
  // A booked call with an impossible voice set is refused now, not kept to fail later.
  EXPECT_FALSE(sound.play(3, SOUNDIDX::GS_SHAKE_W, 1.0f, false, 1));
  EXPECT_TRUE(sound.bookings().empty());
}

TEST_F(SoundTest, MissingClipPlaysNothing) {
  device.missing.insert("Sound/enter");
  EXPECT_FALSE(sound.play(SOUNDIDX::NS_ENTER, false));
  EXPECT_FALSE(sound.play(SOUNDIDX::NS_ENTER, 1.0f, false));
  EXPECT_TRUE(device.plays().empty());
  EXPECT_TRUE(sound.bookings().empty());
}

TEST_F(SoundTest, SpokenCallsOverflowToChannelsFourAndFive) {
  for (SOUNDIDX id : {SOUNDIDX::GS_GO1_W, SOUNDIDX::GS_GO2_W, SOUNDIDX::GS_GO3_W}) {
    EXPECT_TRUE(sound.play(3, id, 0.0f, false, 0));
  }
  auto plays = device.plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].channel, 3);
  EXPECT_EQ(plays[1].channel, 4);
  EXPECT_EQ(plays[2].channel, 5);

  device.events.clear();
  EXPECT_TRUE(sound.play(3, SOUNDIDX::GS_GO4_W, 0.0f, false, 0));
  ASSERT_EQ(device.events.size(), 2u);
  EXPECT_EQ(device.events[0].what, "stop");
  EXPECT_EQ(device.events[0].channel, 5);
  EXPECT_EQ(device.events[1].what, "play");
  EXPECT_EQ(device.events[1].channel, 5);
  EXPECT_EQ(device.events[1].clip, "Sound/w_GO4");

  // Other channels never overflow.
  device.events.clear();
  sound.play(1, SOUNDIDX::NS_POPUP, false);
  sound.play(1, SOUNDIDX::NS_ENTER, false);
  EXPECT_EQ(device.plays()[1].channel, 1);
}

TEST_F(SoundTest, ShortDelaysPlayAtOnceLongerOnesAreBooked) {
  EXPECT_TRUE(sound.play(2, SOUNDIDX::NS_CARD_DOWN, 0.005f, false, -1));
  EXPECT_EQ(device.plays().size(), 1u);
  EXPECT_TRUE(sound.bookings().empty());

  now = 10.0;
  EXPECT_TRUE(sound.play(2, SOUNDIDX::NS_CARD_MOVE, 0.02f, false, -1));
  EXPECT_EQ(device.plays().size(), 1u);
  ASSERT_EQ(sound.bookings().size(), 1u);
  EXPECT_DOUBLE_EQ(sound.bookings()[0].m_delay, 10.0 + static_cast<double>(0.02f));

  now = 10.01;
  sound.update();
  EXPECT_EQ(device.plays().size(), 1u);
  now = 10.05;
  sound.update();
  ASSERT_EQ(device.plays().size(), 2u);
  EXPECT_EQ(device.plays()[1].clip, "Sound/Card_Move");
  EXPECT_EQ(device.plays()[1].channel, 2);
  EXPECT_TRUE(sound.bookings().empty());
}

TEST_F(SoundTest, ABookedVoiceCallPlaysWithItsVoiceSet) {
  EXPECT_TRUE(sound.play(SOUNDIDX::GS_STOP_W, 0.5f, 0));
  now = 1.0;
  sound.update();
  ASSERT_EQ(device.plays().size(), 1u);
  EXPECT_EQ(device.plays()[0].clip, "Sound/w_stop");
  EXPECT_EQ(device.plays()[0].channel, 0);
}

TEST_F(SoundTest, DueBookingRightAfterARemovedOneWaitsOneFrame) {
  sound.play(1, SOUNDIDX::NS_POPUP, 0.1f, false, -1);
  sound.play(2, SOUNDIDX::NS_ENTER, 0.1f, false, -1);
  now = 1.0;
  sound.update();
  ASSERT_EQ(device.plays().size(), 1u);
  EXPECT_EQ(device.plays()[0].clip, "Sound/popup");
  sound.update();
  ASSERT_EQ(device.plays().size(), 2u);
  EXPECT_EQ(device.plays()[1].clip, "Sound/enter");
}

TEST_F(SoundTest, StopDiscardsBookingsThatAreNotDue) {
  sound.play(1, SOUNDIDX::NS_POPUP, 2.0f, false, -1);
  sound.play(SOUNDIDX::BGM, false);
  sound.stop();
  EXPECT_TRUE(sound.bookings().empty());
  for (int ch = 0; ch < 6; ++ch) EXPECT_FALSE(device.is_playing(ch));
  now = 5.0;
  sound.update();
  EXPECT_EQ(device.plays().size(), 1u);
}

TEST_F(SoundTest, LoopingSoundRestartsABusyChannel) {
  sound.play(0, SOUNDIDX::BGM, true);
  device.events.clear();
  EXPECT_TRUE(sound.play(0, SOUNDIDX::BGM_LOBBY, true));
  ASSERT_EQ(device.events.size(), 2u);
  EXPECT_EQ(device.events[0].what, "stop");
  EXPECT_EQ(device.events[0].channel, 0);
  EXPECT_EQ(device.events[1].clip, "Sound/bgm3 배경");
  EXPECT_TRUE(device.events[1].loop);
}

TEST_F(SoundTest, OverloadsPickTheirChannels) {
  struct Case {
    std::function<bool()> call;
    int channel;
    bool loop;
  };
  const std::vector<Case> cases{
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, true); }, 2, true},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, false); }, 0, false},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, true); }, 1, true},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, false); }, 2, false},
      {[&] { return sound.play(4, SOUNDIDX::NS_TIMER, false); }, 4, false},
      {[&] { return sound.play(SOUNDIDX::NS_TIMER, 0.0f, -1); }, 1, false},
      {[&] { return sound.play(SOUNDIDX::GS_WOW_W, 0.0f, 0); }, 0, false},
      {[&] { return sound.playGround(SOUNDIDX::NS_TIMER, true); }, 1, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    device.events.clear();
    ASSERT_TRUE(cases[i].call()) << i;
    const auto plays = device.plays();
    ASSERT_EQ(plays.size(), 1u) << i;
    EXPECT_EQ(plays[0].channel, cases[i].channel) << i;
    EXPECT_EQ(plays[0].loop, cases[i].loop) << i;
  }
}

TEST_F(SoundTest, VolumeMuteAndVoiceIndex) {
  for (int ch = 0; ch < 6; ++ch) {
    EXPECT_FLOAT_EQ(device.volumes[ch], 1.0f);
    EXPECT_FALSE(device.mutes[ch]);
  }
  sound.volume(0.4f);
  sound.volume(3, 0.7f);
  sound.volume(9, 0.1f);
  sound.volume(1, 1.5f);
  EXPECT_FLOAT_EQ(device.volumes[0], 0.4f);
  EXPECT_FLOAT_EQ(device.volumes[3], 0.7f);
  EXPECT_FLOAT_EQ(device.volumes[1], 1.0f);
  EXPECT_EQ(device.volumes.count(9), 0u);
  sound.mute(true);
  sound.mute(2, false);
  EXPECT_TRUE(device.mutes[0]);
  EXPECT_FALSE(device.mutes[2]);
  sound.SetMWInx(3);
  EXPECT_EQ(sound.GetMWInx(), 3);
}

}  // namespace
}  // namespace gostop::app
