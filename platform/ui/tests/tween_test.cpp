/*
 * Checks how tweens change node values as frames pass. A test starts tweens on nodes, advances the
 * root by a number of equal frames, then compares the values and the count of end events. With 35
 * frames a second, 0.2 s is seven frames, so the frame counts are chosen to land just before, on
 * or after a tween's start and end.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

constexpr double kFrame = 1.0 / 35;
// The first member is the game clock's step and the second the real clock's; here both run at the
// same rate.
constexpr FrameDelta kStep{kFrame, kFrame};

void run_frames(Node& root, int frames, FrameDelta step = kStep) {
  for (int i = 0; i < frames; ++i) root.advance_animations(step);
}

TEST(Tween, PositionIsSampledAtExactInstants) {
  Node root("Root");
  Node& card = root.add<Node>("card");
  int ended = 0;
  // 0.2 s = 7 frames; starting applies the start value at once.
  card.tween_position({0, 0, 0}, {70, -35, 0}, {.duration = 0.2, .on_end = [&] { ++ended; }});
  EXPECT_EQ(card.position(), (Vec3{0, 0, 0}));
  run_frames(root, 1);
  // One frame is a seventh of the duration, so x is 70 / 7 = 10 and y is -35 / 7 = -5.
  EXPECT_NEAR(card.position().x, 10, 1e-4);
  EXPECT_NEAR(card.position().y, -5, 1e-4);
  run_frames(root, 5);
  EXPECT_NEAR(card.position().x, 60, 1e-4);
  EXPECT_EQ(ended, 0);
  run_frames(root, 1);
  // Compared without tolerance: the last frame must set the end value itself. Repeatedly adding
  // 1.0 / 35 may not give exactly 0.2 in a double, yet the tween must still end on this frame.
  EXPECT_EQ(card.position(), (Vec3{70, -35, 0}));  // the end value exactly
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(card.is_tweening());
  run_frames(root, 3);
  EXPECT_EQ(ended, 1);
}

TEST(Tween, DelayLeavesTheValueAloneUntilItBegins) {
  Node root("Root");
  root.set_alpha(0.3f);
  root.tween_alpha(1, 0, {.duration = 0.1, .delay = 0.2});
  run_frames(root, 6);  // 6/35 s < 0.2 s
  EXPECT_FLOAT_EQ(root.alpha(), 0.3f);
  run_frames(root, 1);  // exactly 0.2 s: begins at its start value
  EXPECT_FLOAT_EQ(root.alpha(), 1.0f);
  run_frames(root, 4);  // 11 frames: past 0.3 s
  EXPECT_FLOAT_EQ(root.alpha(), 0.0f);
}

TEST(Tween, EasingCurves) {
  struct Case {
    Easing easing;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Easing::linear, 0.25f, 0.25f},    {Easing::ease_in, 0.5f, 0.25f},     {Easing::ease_out, 0.5f, 0.75f},
      {Easing::ease_in_out, 0.25f, 0.125f}, {Easing::ease_in_out, 0.75f, 0.875f}, {Easing::ease_in, 1.0f, 1.0f},
      {Easing::ease_out, 0.0f, 0.0f},
  };
  // The expected values follow quadratic curves: ease_in at 0.5 is 0.5 * 0.5 = 0.25, and
  // ease_in_out at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(apply_easing(c.easing, c.t), c.expected);
}

TEST(Tween, NewTweenOfSamePropertyReplacesTheRunningOne) {
  Node root("Root");
  int first_ended = 0;
  root.tween_scale({1, 1, 1}, {2, 2, 2}, {.duration = 1.0, .on_end = [&] { ++first_ended; }});
  run_frames(root, 3);
  root.tween_scale({5, 5, 5}, {6, 6, 6}, {.duration = 0.1});
  root.tween_alpha(1, 0.5f, {.duration = 0.1});  // another property is independent
  // One scale and one alpha tween remain; the one-second scale tween was dropped as soon as its
  // replacement started.
  EXPECT_EQ(root.tweens().size(), 2u);
  run_frames(root, 40);
  EXPECT_EQ(root.scale(), (Vec3{6, 6, 6}));
  EXPECT_FLOAT_EQ(root.alpha(), 0.5f);
  // A replaced tween never runs its end event, even though 43 frames exceed its original one
  // second.
  EXPECT_EQ(first_ended, 0);
}

TEST(Tween, LaterQueuedMoveRunsAfterTheEarlierOne) {
  // A lift to y = 35 over 0.1 s, and a set-down queued at 0.2 s to y = 0: both kept.
  Node root("Root");
  root.tween_position({0, 0, 0}, {0, 35, 0}, {.duration = 0.1});
  root.tween_position({0, 35, 0}, {100, 0, 0}, {.duration = 0.1, .delay = 0.2});
  // The first move ends at 0.1 s, before the second begins at 0.2 s, so starting the second does
  // not remove it.
  EXPECT_EQ(root.tweens().size(), 2u);
  run_frames(root, 5);  // ~0.143 s: lift done, set-down not begun
  EXPECT_EQ(root.position(), (Vec3{0, 35, 0}));
  run_frames(root, 6);  // ~0.314 s: done
  EXPECT_EQ(root.position(), (Vec3{100, 0, 0}));
}

TEST(Tween, TimeBaseChoosesTheClock) {
  Node root("Root");
  Node& game = root.add<Node>("game");
  Node& real = root.add<Node>("real");
  game.tween_alpha(1, 0, {.duration = 0.2});
  real.tween_alpha(1, 0, {.duration = 0.2, .time_base = TimeBase::real});
  // Ten frames are about 0.286 s of real time, enough to finish the 0.2 s tween on the real clock
  // while the other has not moved.
  run_frames(root, 10, FrameDelta{0, kFrame});  // game clock paused
  EXPECT_FLOAT_EQ(game.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(real.alpha(), 0.0f);
}

TEST(Tween, InactiveSubtreeIsFrozen) {
  Node root("Root");
  Node& holder = root.add<Node>("holder");
  Node& dot = holder.add<Node>("dot");
  dot.tween_colour({1, 1, 1, 1}, {0, 0, 0, 1}, {.duration = 0.2});
  holder.set_active(false);
  run_frames(root, 10);
  EXPECT_EQ(dot.colour(), (Colour{1, 1, 1, 1}));
  holder.set_active(true);
  // Seven frames supply the full 0.2 s now that the subtree is active again; the ten frozen frames
  // left the value at its start.
  run_frames(root, 7);
  EXPECT_EQ(dot.colour(), (Colour{0, 0, 0, 1}));
}

TEST(Tween, EndEventMayDestroyNodesSafely) {
  Node root("Root");
  Node& a = root.add<Node>("a");
  Node& b = root.add<Node>("b");
  int b_ended = 0;
  // a's end event destroys b, whose own tween ends in the same frame: b's event is dropped.
  a.tween_alpha(1, 0, {.duration = 0.1, .on_end = [&] { root.destroy_child(b); }});
  b.tween_alpha(1, 0, {.duration = 0.1, .on_end = [&] { ++b_ended; }});
  // c's end event destroys c itself.
  Node& c = root.add<Node>("c");
  c.tween_alpha(1, 0, {.duration = 0.1, .on_end = [&] { root.destroy_child(c); }});
  // The fourth frame reaches about 0.114 s, so all three tweens end in the same frame and their
  // events are run together.
  run_frames(root, 4);
  // The references b and c are dangling by now, so the checks use only the counter, the root and
  // a.
  EXPECT_EQ(b_ended, 0);
  EXPECT_EQ(root.child_count(), 1u);
  EXPECT_EQ(root.child("a"), &a);
}

TEST(Tween, StoppedTweenRunsNoEndEvent) {
  Node root("Root");
  int ended = 0;
  const auto id = root.tween_alpha(1, 0, {.duration = 0.1, .on_end = [&] { ++ended; }});
  root.stop_tween(id);
  run_frames(root, 10);
  EXPECT_EQ(ended, 0);
  // Stopping leaves the value where it was, here the start value applied when the tween was
  // created.
  EXPECT_FLOAT_EQ(root.alpha(), 1.0f);
}

TEST(Tween, TweenOnDetachedSubtreeKeepsWorkingAfterReattach) {
  Node root("Root");
  Node& mover = root.add<Node>("mover");
  mover.tween_position({0, 0, 0}, {35, 0, 0}, {.duration = 1.0});
  std::unique_ptr<Node> owned = mover.detach();
  run_frames(root, 5);  // not in the tree: not advanced
  EXPECT_EQ(owned->position(), (Vec3{0, 0, 0}));
  root.adopt(std::move(owned));
  // The tween still needs its whole second, 35 frames, because no time passed for it while
  // detached. The mover reference stays valid since only ownership changed hands.
  run_frames(root, 35);
  EXPECT_EQ(mover.position(), (Vec3{35, 0, 0}));
}

}  // namespace
}  // namespace gostop::platform
