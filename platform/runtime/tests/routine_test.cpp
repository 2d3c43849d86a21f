/*
 * Checks coroutine routines run by a Runtime's scheduler: when they resume, what they may do to
 * their owners, and when their memory is freed. Starting a routine runs it at once to its first
 * wait; after that the Runtime's frames resume it. A wait ends on the first frame at or past its
 * time, at 35 frames per second. RoutineOwner ties routines to a scope, so destroying it cancels
 * them, and live counters and shared_ptr use counts show that coroutine frames and captures went
 * too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace gostop::platform {
namespace {

// The log is declared before the runtime, whose sink writes to it, so it is destroyed after the
// runtime.
class Routines : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Runtime rt{[this](const std::string& line) { log.push_back(line); }};
};

// Writes the frame number on which the wait ended; frame_out keeps the caller's -1 until then. The
// reference parameters stay references in the coroutine frame, so what they name must outlive the
// routine.
Routine mark_after(double seconds, bool realtime, std::int64_t& frame_out, const Runtime& rt) {
  if (realtime) {
    co_await wait_realtime(seconds);
  } else {
    co_await wait(seconds);
  }
  frame_out = rt.frame();
}

TEST_F(Routines, WaitResumesOnTheFirstFrameThatReachesItsEnd) {
  std::int64_t resumed = -1;
  rt.routines().start(mark_after(0.7, false, resumed, rt));
  rt.advance_frames(24);
  EXPECT_EQ(resumed, -1);
  rt.advance_frames(1);
  EXPECT_EQ(resumed, 25);  // 24.5 frames after frame 0
}

TEST_F(Routines, WaitStartedMidRunCountsFromThatFrame) {
  rt.advance_frames(10);
  std::int64_t resumed = -1;
  rt.routines().start(mark_after(0.2, false, resumed, rt));  // 7 frames
  rt.advance(0.2);
  EXPECT_EQ(resumed, 17);
}

TEST_F(Routines, PauseStopsGameTimeWaitsButNotRealTimeWaits) {
  std::int64_t game = -1;
  std::int64_t real = -1;
  rt.routines().start(mark_after(0.5, false, game, rt));
  rt.routines().start(mark_after(0.5, true, real, rt));
  rt.game_clock().set_paused(true);
  // 70 frames; the real-time wait of 17.5 frames ends on frame 18.
  rt.advance(2.0);
  EXPECT_EQ(game, -1);
  EXPECT_EQ(real, 18);
  rt.game_clock().set_paused(false);
  // The game-time wait still has its whole 0.5 s to go, so it needs 18 more frames and ends on
  // frame 88.
  rt.advance(0.5);
  EXPECT_EQ(game, 70 + 18);
}

TEST_F(Routines, ZeroWaitAndNextFrameLastOneFrame) {
  std::vector<std::int64_t> frames;
  auto body = [&]() -> Routine {
    frames.push_back(rt.frame());
    // Even a zero wait suspends, so the two waits end in frames 1 and 2.
    co_await wait(0);
    frames.push_back(rt.frame());
    co_await next_frame();
    frames.push_back(rt.frame());
  };
  rt.routines().start(body());
  rt.advance_frames(5);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(Routines, WaitUntilAsksOncePerFrame) {
  int asked = 0;
  bool open = false;
  bool done = false;
  auto body = [&]() -> Routine {
    co_await wait_until([&] {
      ++asked;
      return open;
    });
    done = true;
  };
  rt.routines().start(body());
  // Starting does not ask the predicate; the first question comes with the first frame.
  EXPECT_EQ(asked, 0);
  rt.advance_frames(3);
  EXPECT_EQ(asked, 3);
  open = true;
  rt.advance_frames(1);
  EXPECT_TRUE(done);
  rt.advance_frames(2);
  EXPECT_EQ(asked, 4);
}

Routine child_steps(std::vector<std::string>& trace) {
  trace.push_back("child start");
  co_await wait(0.1);
  trace.push_back("child end");
}

TEST_F(Routines, PredicateIsFreedWithACancelledRoutine) {
  auto shared = std::make_shared<int>(0);
  {
    RoutineOwner owner(rt.scheduler());
    // The pointer is a parameter, so it is copied into the coroutine frame; the lambda itself
    // captures nothing. The predicate holds a further copy, and the count falls to 1 only if
    // cancelling the routine frees them all.
    auto body = [](std::shared_ptr<int> value) -> Routine {
      auto ready = [value] { return *value > 0; };
      co_await wait_until(ready);
    };
    owner.start(body(shared));
    rt.advance_frames(2);
    EXPECT_GT(shared.use_count(), 1);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
  std::vector<std::string> trace;
  auto parent = [&]() -> Routine {
    trace.push_back("parent start");
    co_await child_steps(trace);
    trace.push_back("parent after child");
    co_await child_steps(trace);
    trace.push_back("parent end");
  };
  const RoutineId id = rt.routines().start(parent());
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
  // 0.1 s is 3.5 frames, so the first child ends in frame 4 and the parent goes on in that same
  // frame. The last entry is therefore the second child's start.
  rt.advance(0.1);
  EXPECT_EQ(trace.back(), "child start");
  EXPECT_TRUE(rt.routines().is_running(id));
  rt.advance(0.2);  // the second child began at frame 4 (0.114 s) and ends at frame 8
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                             "child start", "child end", "parent end"}));
  EXPECT_FALSE(rt.routines().is_running(id));
}

TEST_F(Routines, ResumeInStartOrder) {
  std::vector<int> order;
  auto body = [&](int n) -> Routine {
    for (;;) {
      co_await next_frame();
      order.push_back(n);
    }
  };
  // The numbers 3, 1, 2 tell start order apart from numeric order.
  for (int n : {3, 1, 2}) rt.routines().start(body(n));
  rt.advance_frames(2);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

Routine throw_after(double seconds) {
  co_await wait(seconds);
  throw std::runtime_error("broken step");
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnded) {
  const RoutineId id = rt.routines().start(throw_after(0.1));
  int later = 0;
  auto counter = [&]() -> Routine {
    for (;;) {
      co_await next_frame();
      ++later;
    }
  };
  rt.routines().start(counter());
  rt.advance(0.5);
  EXPECT_FALSE(rt.routines().is_running(id));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("broken step"), std::string::npos);
  EXPECT_EQ(later, 18);  // the other routine went on
}

TEST_F(Routines, ExceptionOfAnAwaitedRoutineReachesTheCaller) {
  std::string caught;
  auto parent = [&]() -> Routine {
    try {
      // Resumed in frame 2, the child throws, and the co_await passes that on to the parent. As
      // the parent handles it, nothing reaches the log.
      co_await throw_after(0.05);
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  rt.routines().start(parent());
  rt.advance(0.1);
  EXPECT_EQ(caught, "broken step");
  EXPECT_TRUE(log.empty());
}

// Counts live instances, to show that cancelled frames are freed.
struct Tracker {
  explicit Tracker(int& live) : live(live) { ++live; }
  ~Tracker() { --live; }
  int& live;
};

// The Tracker lives in the coroutine frame, so live falls only when that frame is destroyed. The
// 10 s wait keeps the routine suspended until a test cancels it.
Routine hold_tracker(int& live, bool& resumed) {
  Tracker t(live);
  co_await wait(10);
  resumed = true;
}

// Holds two Trackers through nesting: its own and that of the awaited child.
Routine nested_hold(int& live, bool& resumed) {
  Tracker t(live);
  co_await hold_tracker(live, resumed);
  resumed = true;
}

TEST_F(Routines, DestroyingTheOwnerMidWaitFreesEveryFrame) {
  int live = 0;
  bool resumed = false;
  {
    RoutineOwner owner(rt.scheduler());
    owner.start(hold_tracker(live, resumed));
    owner.start(nested_hold(live, resumed));
    // One Tracker for the first routine and two for the nested pair. An awaited child is part of
    // its parent's routine, so the running count is 2.
    EXPECT_EQ(live, 3);
    EXPECT_EQ(owner.running_count(), 2u);
    rt.advance(1);
  }
  EXPECT_EQ(live, 0);
  rt.advance(20);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(rt.scheduler().running_count(), 0u);
}

TEST_F(Routines, StopOneAndStopAll) {
  int live = 0;
  bool resumed = false;
  // The owners are declared after live, so they are destroyed first and the Trackers they free can
  // still count down.
  RoutineOwner owner(rt.scheduler());
  RoutineOwner other(rt.scheduler());
  const RoutineId a = owner.start(hold_tracker(live, resumed));
  const RoutineId b = owner.start(hold_tracker(live, resumed));
  const RoutineId c = other.start(hold_tracker(live, resumed));
  EXPECT_FALSE(owner.stop(c));  // not its routine
  EXPECT_TRUE(owner.stop(a));
  EXPECT_FALSE(owner.stop(a));
  EXPECT_EQ(live, 2);
  owner.stop_all();
  EXPECT_FALSE(owner.is_running(b));
  EXPECT_TRUE(other.is_running(c));
  EXPECT_EQ(live, 1);
}

TEST_F(Routines, RoutineMayDestroyItsOwnOwner) {
  auto owner = std::make_unique<RoutineOwner>(rt.scheduler());
  int live = 0;
  bool after_destroy = false;
  bool resumed_again = false;
  auto body = [&]() -> Routine {
    Tracker t(live);
    co_await next_frame();
    // The coroutine cannot be freed while it is executing, so the cancellation takes effect at its
    // next suspension.
    owner.reset();           // the popup closes itself
    after_destroy = true;    // runs on to the next suspension
    co_await next_frame();
    resumed_again = true;
  };
  owner->start(body());
  rt.advance_frames(3);
  EXPECT_TRUE(after_destroy);
  EXPECT_FALSE(resumed_again);
  EXPECT_EQ(live, 0);
}

TEST_F(Routines, RoutineMayStopItselfAndStartOthers) {
  RoutineOwner owner(rt.scheduler());
  RoutineId self = 0;
  int started_ran = 0;
  bool resumed = false;
  auto other = [&]() -> Routine {
    ++started_ran;
    co_return;
  };
  auto body = [&]() -> Routine {
    co_await next_frame();
    owner.start(other());
    owner.stop(self);
    co_await next_frame();
    resumed = true;
  };
  // The start returns at the first suspension, so self holds the id before frame 1 uses it.
  self = owner.start(body());
  rt.advance_frames(3);
  EXPECT_EQ(started_ran, 1);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(owner.is_running(self));
}

TEST_F(Routines, OwnerOutlivingItsRuntimeIsDetached) {
  int live = 0;
  bool resumed = false;
  std::unique_ptr<RoutineOwner> owner;
  {
    Runtime other([](const std::string&) {});
    owner = std::make_unique<RoutineOwner>(other.scheduler());
    owner->start(hold_tracker(live, resumed));
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(owner->attached());
  // A detached owner refuses the routine and returns id 0, with no Tracker left alive.
  EXPECT_EQ(owner->start(hold_tracker(live, resumed)), 0u);
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace gostop::platform

namespace gostop::platform {
namespace {

TEST(RoutinesAndTweens, ATweenAndAWaitOfTheSameLengthEndTogether) {
  Runtime rt([](const std::string&) {});
  Node& card = rt.ui_root().add<Node>("card");
  Vec3 seen{-1, -1, -1};
  bool ended_before = false;
  bool tween_ended = false;
  auto move = [&]() -> Routine {
    card.tween_position({0, 0, 0}, {100, 0, 0}, {.duration = 0.4, .on_end = [&] { tween_ended = true; }});
    co_await wait(0.4);
    ended_before = tween_ended;
    seen = card.position();
  };
  rt.routines().start(move());
  // 0.4 s is exactly 14 frames, and both the tween and the wait end in the last of them.
  rt.advance(0.4);
  EXPECT_TRUE(ended_before);  // tweens advance before routines within a frame
  EXPECT_EQ(seen, (Vec3{100, 0, 0}));
}

TEST(RoutinesAndTweens, PausingTheGameFreezesGameTweensButNotRealTimeOnes) {
  Runtime rt([](const std::string&) {});
  Node& game = rt.ui_root().add<Node>("game");
  Node& overlay = rt.ui_root().add<Node>("overlay");
  game.tween_alpha(1, 0, {.duration = 0.5});
  overlay.tween_alpha(1, 0, {.duration = 0.5, .time_base = TimeBase::real});
  rt.game_clock().set_paused(true);
  // Twice the length of the tweens. The one without a time_base follows the paused game clock and
  // stays at its start value.
  rt.advance(1);
  EXPECT_FLOAT_EQ(game.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(overlay.alpha(), 0.0f);
}

}  // namespace
}  // namespace gostop::platform

namespace gostop::platform {
namespace {

TEST(RoutineLambdas, StartingALambdaKeepsItsCapturesAliveAcrossWaits) {
  Runtime rt([](const std::string&) {});
  auto value = std::make_shared<std::string>("kept");
  std::string seen;
  {
    auto copy = value;
    rt.routines().start([copy, &seen]() -> Routine {
      co_await wait(0.1);
      seen = *copy;  // the capture lives in the lambda the owner keeps
    });
  }
  // One count is value and the other the capture; copy has already left its scope.
  EXPECT_EQ(value.use_count(), 2);
  rt.advance(0.2);
  EXPECT_EQ(seen, "kept");
  EXPECT_EQ(value.use_count(), 1);  // freed when the routine ended
}

TEST(RoutineLambdas, CancelledLambdaRoutineFreesItsCaptures) {
  Runtime rt([](const std::string&) {});
  auto value = std::make_shared<int>(1);
  {
    RoutineOwner owner(rt.scheduler());
    // The lambda itself is passed, not the Routine it would return, so the owner can keep the
    // captures as long as the coroutine.
    owner.start([value]() -> Routine { co_await wait(10); });
    EXPECT_EQ(value.use_count(), 2);
  }
  EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
}  // namespace gostop::platform
