/*
 * Checks how elapsed seconds become whole frames at 35 per second, and how a Runtime's two clocks
 * follow them. Times add up on a cursor and the total is rounded up, so several small advances
 * give the same frames as one long one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/runtime.h"

namespace gostop::platform {
namespace {

TEST(FrameLoop, AdvanceRoundsUpWithoutDrift) {
  int frames = 0;
  FrameLoop loop([&] { ++frames; });
  EXPECT_EQ(loop.advance(0.7), 25);  // 24.5 frames rounded up
  EXPECT_EQ(loop.advance(0.7), 24);  // 1.4 s = 49 frames in all
  EXPECT_EQ(frames, 49);
  // 1.41 s is 49.35 frames, so frame 50 runs.
  EXPECT_EQ(loop.advance(0.01), 1);
  EXPECT_EQ(loop.advance(0.01), 0);  // the cursor (1.42 s) is still inside the frame already run
  EXPECT_EQ(loop.advance(-1), 0);
  EXPECT_EQ(loop.advance(std::numeric_limits<double>::quiet_NaN()), 0);
  loop.advance_frames(3);
  EXPECT_EQ(loop.frame_count(), 53);
  EXPECT_EQ(loop.advance(1.0 / 35), 1);  // the cursor moved to the end of the stepped frames
}

TEST(FrameLoop, OneSecondIsThirtyFiveFramesOfBothClocks) {
  Runtime rt([](const std::string&) {});
  rt.advance(1.0);
  EXPECT_EQ(rt.frame(), 35);
  EXPECT_DOUBLE_EQ(rt.real_clock().time(), 1.0);
  EXPECT_DOUBLE_EQ(rt.game_clock().time(), 1.0);
  EXPECT_DOUBLE_EQ(rt.game_clock().delta(), 1.0 / 35);
}

TEST(FrameLoop, PauseAndScaleAffectOnlyTheGameClock) {
  Runtime rt([](const std::string&) {});
  rt.game_clock().set_paused(true);
  rt.advance(1.0);
  EXPECT_DOUBLE_EQ(rt.game_clock().time(), 0.0);
  EXPECT_DOUBLE_EQ(rt.game_clock().delta(), 0.0);
  EXPECT_DOUBLE_EQ(rt.real_clock().time(), 1.0);
  rt.game_clock().set_paused(false);
  rt.game_clock().set_time_scale(0.5);
  // 70 frames at half speed add 1 s, counted from 0 because the pause added nothing.
  rt.advance(2.0);
  EXPECT_DOUBLE_EQ(rt.game_clock().time(), 1.0);
  rt.game_clock().set_time_scale(-3);
  EXPECT_DOUBLE_EQ(rt.game_clock().time_scale(), 0.0);
}

TEST(FrameLoop, AFrameCannotRunFrames) {
  Runtime rt([](const std::string&) {});
  bool threw = false;
  auto hook = rt.hooks().add(0, [&] {
    // Caught here, inside the hook: a throw that left it would go to the error sink and leave
    // threw false.
    try {
      rt.advance(1);
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  rt.advance_frames(1);
  EXPECT_TRUE(threw);
  EXPECT_EQ(rt.frame(), 1);
}

TEST(FrameLoop, PacedModeStopsWhenAsked) {
  Runtime rt([](const std::string&) {});
  int frames = 0;
  // Asked before each frame: true for 0, 1 and 2, false at 3, so three frames run.
  rt.loop().run_paced([&] { return frames++ < 3; });
  EXPECT_EQ(rt.frame(), 3);
}

}  // namespace
}  // namespace gostop::platform
