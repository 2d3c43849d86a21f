/*
 * Checks when key events and hooks take effect within a Runtime's frames. Key events wait until a
 * frame begins, and the press and release flags then last one frame. Update hooks, routines and
 * frame end hooks run in that order, so a later stage sees what the earlier ones changed.
 * Registrations are held in locals, since dropping one removes its hook.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace gostop::platform {
namespace {

TEST(KeyInput, TapShowsPressAndReleaseForOneFrame) {
  Runtime rt([](const std::string&) {});
  std::vector<std::string> seen;
  auto hook = rt.hooks().add(0, [&] {
    if (rt.keys().was_pressed(Key::back)) seen.push_back("pressed@" + std::to_string(rt.frame()));
    if (rt.keys().was_released(Key::back)) seen.push_back("released@" + std::to_string(rt.frame()));
  });
  // Press and release both fall in frame 1, and frame 2 adds nothing to seen.
  rt.keys().tap(Key::back);
  rt.advance_frames(2);
  rt.keys().press(Key::enter);
  // Frame 3 reports the press; by frame 4 only the held state is left.
  rt.advance_frames(2);
  EXPECT_TRUE(rt.keys().is_down(Key::enter));
  EXPECT_FALSE(rt.keys().was_pressed(Key::enter));  // only in the frame after the press
  rt.keys().release(Key::enter);
  rt.advance_frames(1);
  EXPECT_TRUE(rt.keys().was_released(Key::enter));
  EXPECT_FALSE(rt.keys().is_down(Key::enter));
  EXPECT_EQ(seen, (std::vector<std::string>{"pressed@1", "released@1"}));
  EXPECT_FALSE(rt.keys().was_pressed(Key::tab));
}

TEST(KeyInput, ReleaseWithoutPressIsIgnored) {
  // Keys is driven directly here, so begin_frame has to be called by hand to bring events into a
  // frame.
  Keys keys;
  keys.release(Key::tab);
  keys.begin_frame();
  EXPECT_FALSE(keys.was_released(Key::tab));
}

TEST(UpdateHookOrder, RunByOrderThenRegistration) {
  std::vector<std::string> log;
  Runtime rt([&](const std::string& line) { log.push_back(line); });
  std::vector<std::string> calls;
  auto late = rt.hooks().add(10, [&] { calls.push_back("late"); });
  auto early_a = rt.hooks().add(-5, [&] { calls.push_back("early_a"); });
  auto broken = rt.hooks().add(0, [&] { throw std::runtime_error("hook broke"); });
  // Shares order -5 with early_a, so the later registration runs second, yet still ahead of the
  // hooks at 0 and 10.
  auto early_b = rt.hooks().add(-5, [&] { calls.push_back("early_b"); });
  rt.advance_frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"early_a", "early_b", "late"}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("hook broke"), std::string::npos);
}

TEST(UpdateHookOrder, ChangesDuringARunApplyAsDocumented) {
  Runtime rt([](const std::string&) {});
  std::vector<std::string> calls;
  // Declared before the first hook, whose lambda captures both by reference and uses them once
  // frames run.
  UpdateHooks::Registration second;
  UpdateHooks::Registration added;
  auto first = rt.hooks().add(0, [&] {
    calls.push_back("first");
    second.reset();  // removed: does not run, even later in this frame
    if (!added.active()) added = rt.hooks().add(-1, [&] { calls.push_back("added"); });
  });
  second = rt.hooks().add(1, [&] { calls.push_back("second"); });
  // Frame 1 drops second before its turn, and added waits for frame 2, where order -1 puts it
  // ahead of first.
  rt.advance_frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  rt.advance_frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added", "first"}));
  added.reset();
  first.reset();
  EXPECT_EQ(rt.hooks().size(), 0u);
}

}  // namespace
}  // namespace gostop::platform

namespace gostop::platform {
namespace {

TEST(UpdateHookOrder, RegistrationMayOutliveItsHooks) {
  UpdateHooks::Registration kept;
  {
    UpdateHooks hooks;
    kept = hooks.add(0, [] {});
    EXPECT_TRUE(kept.active());
  }
  EXPECT_FALSE(kept.active());
  kept.reset();  // harmless
}

TEST(FrameEndHooks, SeeWhatTheFrameItsRoutinesAndHooksChanged) {
  std::vector<std::string> log;
  Runtime rt([&](const std::string& line) { log.push_back(line); });
  int value = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      co_await next_frame();
      value = static_cast<int>(rt.frame()) * 10;  // set by the routine in each frame
    }
  };
  // Runs at once to its first next_frame, so value is first set in frame 1.
  rt.routines().start(body());
  std::vector<std::string> seen;
  // Even a hook with so high an order runs before the routines, so it sees the value of the frame
  // before.
  auto last_update = rt.hooks().add(1'000'000, [&] {
    seen.push_back("update@" + std::to_string(rt.frame()) + "=" + std::to_string(value));
  });
  auto broken = rt.frame_end_hooks().add(-1, [] { throw std::runtime_error("end hook broke"); });
  auto end = rt.frame_end_hooks().add(0, [&] {
    seen.push_back("end@" + std::to_string(rt.frame()) + "=" + std::to_string(value));
  });
  rt.advance_frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"update@1=0", "end@1=10", "update@2=10", "end@2=20"}));
  EXPECT_EQ(log.size(), 2u);  // the broken one is reported every frame and keeps its place
  end.reset();
  rt.advance_frames(1);
  EXPECT_EQ(seen.size(), 5u);
}

TEST(QuitRequest, StopsTheLoopBeforeItsNextFrame) {
  Runtime rt([](const std::string&) {});
  auto hook = rt.hooks().add(0, [&] {
    if (rt.frame() == 3) rt.request_quit();
  });
  // Ten seconds would be 350 frames; the request made in frame 3 ends the run there.
  rt.advance(10);
  EXPECT_EQ(rt.frame(), 3);
  EXPECT_TRUE(rt.quit_requested());
}

}  // namespace
}  // namespace gostop::platform
