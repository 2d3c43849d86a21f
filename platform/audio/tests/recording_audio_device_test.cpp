/*
 * Exercises the recording audio backend through a clock the tests move by hand, so the end of a
 * clip is checked without waiting for it. Calls go into the device, and the checks read back two
 * separate views of them: the call log, which holds refused calls too, and the channel state,
 * which refused calls leave alone. googletest builds the fixture anew for each test, so no log or
 * channel state carries over from one test to the next.
 */
#include "platform/audio/recording_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gostop::platform {
namespace {

using Kind = AudioCall::Kind;

class RecordingAudio : public ::testing::Test {
 protected:
  double now_ = 0;
  // The lambda captures the fixture and not the value, so the device sees each later assignment to
  // now_. now_ is declared first and is therefore initialised before the device that reads it.
  RecordingAudioDevice device_{[this] { return now_; }};
};

TEST_F(RecordingAudio, HasSixChannelsUnlessToldOtherwise) {
  EXPECT_EQ(device_.channel_count(), 6);
  RecordingAudioDevice two([] { return 0.0; }, 2);
  EXPECT_EQ(two.channel_count(), 2);
}

TEST_F(RecordingAudio, WithoutKeepingCallsOnlyTheLastStaysAndChannelsStillWork) {
  device_.keep_calls(false);
  // With the loop below, 1001 calls go in and one record stays. Channel state does not come from
  // the log, so channel 0 still reports its loop.
  for (int i = 0; i < 1000; ++i) device_.play(i % 6, "Sound/Card_Down", false);
  device_.play(0, "Sound/bgm3 배경", true);
  ASSERT_EQ(device_.calls().size(), 1u);
  EXPECT_EQ(device_.calls()[0].clip, "Sound/bgm3 배경");
  EXPECT_TRUE(device_.is_playing(0));
  EXPECT_TRUE(device_.is_looping(0));
}

TEST_F(RecordingAudio, RecordsWhatPlayedWhereAndWhen) {
  now_ = 1.5;
  device_.play(0, "Sound/bgm4 로그인", true);
  now_ = 2.25;
  device_.play(3, "Sound/w_GO1", false);
  device_.stop(0);

  // plays() leaves out the stop, so it holds 2 entries where calls() holds 3 and has the stop at
  // index 2.
  auto plays = device_.plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].channel, 0);
  EXPECT_EQ(plays[0].clip, "Sound/bgm4 로그인");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_DOUBLE_EQ(plays[0].time, 1.5);
  EXPECT_EQ(plays[1].channel, 3);
  EXPECT_FALSE(plays[1].loop);
  EXPECT_DOUBLE_EQ(plays[1].time, 2.25);
  ASSERT_EQ(device_.calls().size(), 3u);
  EXPECT_EQ(device_.calls()[2].kind, Kind::stop);
  EXPECT_EQ(device_.calls()[2].channel, 0);
}

TEST_F(RecordingAudio, AOnceClipEndsAfterItsLengthAndALoopPlaysUntilStopped) {
  device_.set_clip_length("Sound/long", 3.0);
  device_.play(1, "Sound/Card_Down", false);  // default length 1 s
  device_.play(2, "Sound/long", false);
  device_.play(0, "Sound/bgm3 배경", true);

  // The end is exclusive: started at 0 with a length of 1 s, the clip still plays at 0.99 and is
  // over at exactly 1.0.
  now_ = 0.99;
  EXPECT_TRUE(device_.is_playing(1));
  now_ = 1.0;
  EXPECT_FALSE(device_.is_playing(1));
  EXPECT_TRUE(device_.is_playing(2));
  now_ = 3.0;
  EXPECT_FALSE(device_.is_playing(2));
  now_ = 1000;
  EXPECT_TRUE(device_.is_playing(0));
  device_.stop(0);
  EXPECT_FALSE(device_.is_playing(0));
  EXPECT_EQ(device_.current_clip(0), "Sound/bgm3 배경");
}

TEST_F(RecordingAudio, PlayingOnABusyChannelReplacesTheSoundAndRestartsItsLength) {
  device_.play(3, "Sound/w_GO1", false);
  now_ = 0.8;
  device_.play(3, "Sound/w_GO2", true);
  EXPECT_EQ(device_.current_clip(3), "Sound/w_GO2");
  EXPECT_TRUE(device_.is_looping(3));
  device_.play(3, "Sound/w_GO3", false);
  EXPECT_FALSE(device_.is_looping(3));
  // The last play started at 0.8, so it runs until 1.8. Counted from the first play at 0 it would
  // have ended at 1.0, and this check would fail.
  now_ = 1.7;
  EXPECT_TRUE(device_.is_playing(3));
}

TEST_F(RecordingAudio, MissingClipsCanBeSimulated) {
  device_.all_clips_exist(false);
  device_.add_clip("Sound/popup");
  EXPECT_TRUE(device_.load("Sound/popup"));
  EXPECT_FALSE(device_.load("Sound/w_GO9"));

  // Both plays are logged, but plays() counts accepted ones only, so it returns 1 while the last
  // record in calls() is the refused one.
  device_.play(1, "Sound/popup", false);
  device_.play(1, "Sound/w_GO9", false);  // plays nothing, leaves the popup sound alone
  EXPECT_EQ(device_.current_clip(1), "Sound/popup");
  EXPECT_TRUE(device_.is_playing(1));
  ASSERT_EQ(device_.plays().size(), 1u);
  EXPECT_FALSE(device_.calls().back().accepted);

  device_.remove_clip("Sound/popup");
  EXPECT_FALSE(device_.clip_exists("Sound/popup"));
  // The switch overrides the set of known clips: a name that was never added exists again.
  device_.all_clips_exist(true);
  EXPECT_TRUE(device_.clip_exists("Sound/anything"));
}

TEST_F(RecordingAudio, ChannelsOutOfRangeAreRecordedAndIgnored) {
  // Valid channels are 0 to 5, so -1 and 6 are the nearest values outside on either side.
  for (int channel : {-1, 6, 100}) {
    device_.play(channel, "Sound/popup", false);
    device_.stop(channel);
    device_.set_volume(channel, 0.5f);
    device_.set_mute(channel, true);
    EXPECT_FALSE(device_.is_playing(channel));
    EXPECT_EQ(device_.current_clip(channel), "");
  }
  EXPECT_TRUE(device_.plays().empty());
  for (const AudioCall& call : device_.calls()) EXPECT_FALSE(call.accepted);
}

TEST_F(RecordingAudio, VolumeIsClampedAndKeptApartFromMute) {
  EXPECT_FLOAT_EQ(device_.volume(0), 1.0f);
  device_.set_volume(0, 0.4f);
  device_.set_mute(0, true);
  EXPECT_FLOAT_EQ(device_.volume(0), 0.4f);
  EXPECT_TRUE(device_.is_muted(0));
  device_.set_mute(0, false);
  EXPECT_FALSE(device_.is_muted(0));
  device_.set_volume(1, 2.0f);
  device_.set_volume(2, -1.0f);
  // NaN compares false with every bound, so a plain std::clamp would hand it back unchanged; the
  // device has to turn it into silence instead.
  device_.set_volume(4, std::nanf(""));
  EXPECT_FLOAT_EQ(device_.volume(1), 1.0f);
  EXPECT_FLOAT_EQ(device_.volume(2), 0.0f);
  EXPECT_FLOAT_EQ(device_.volume(4), 0.0f);
  EXPECT_EQ(device_.calls()[0].kind, Kind::volume);
  EXPECT_FLOAT_EQ(device_.calls()[0].volume, 0.4f);
}

}  // namespace
}  // namespace gostop::platform
