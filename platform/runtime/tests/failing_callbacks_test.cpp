/*
 * Checks that an exception thrown by user code inside a frame ends up as a log line while later
 * frames still run. Each case installs one throwing callback on its own runtime; the shared test
 * body then runs three frames, compares the first logged line with the expected text and counts
 * the frames through a hook of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace gostop::platform {
namespace {

// A callback of one kind that throws, installed on a fresh runtime, and the one error line it must
// leave while the frames go on.
struct FailingCallbackCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<void(Runtime&, UpdateHooks::Registration&)> install;
  std::string line;
};

void throw_standard() { throw std::runtime_error("broken"); }
// An int has no what(), so the log line must fall back to "unknown exception".
void throw_other() { throw 7; }

class FailingCallback : public ::testing::TestWithParam<FailingCallbackCase> {};

TEST_P(FailingCallback, LeavesOneLineAndTheFramesGoOn) {
  std::vector<std::string> log;
  Runtime rt([&log](const std::string& line) { log.push_back(line); });
  // Held here so that a hook installed by the case stays registered for all three frames; being
  // declared after the runtime, it is released before it.
  UpdateHooks::Registration hook;
  GetParam().install(rt, hook);
  int frames_after = 0;
  // Order 100 against the failing hook's 0: the count also shows that one throwing hook does not
  // keep others from running.
  auto counter = rt.hooks().add(100, [&] { ++frames_after; });
  rt.advance_frames(3);
  ASSERT_FALSE(log.empty());
  // Only the first line is compared, as an update hook that stays registered can throw again in
  // each frame.
  EXPECT_EQ(log.front(), GetParam().line);
  EXPECT_EQ(frames_after, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, FailingCallback,
    ::testing::Values(
        FailingCallbackCase{"UpdateHook",
                            [](Runtime& rt, UpdateHooks::Registration& hook) { hook = rt.hooks().add(0, throw_standard); },
                            "update hook failed: broken"},
        FailingCallbackCase{"UpdateHookThrowingNoStandardException",
                            [](Runtime& rt, UpdateHooks::Registration& hook) { hook = rt.hooks().add(0, throw_other); },
                            "update hook failed: unknown exception"},
        FailingCallbackCase{"SceneFactory",
                            [](Runtime& rt, UpdateHooks::Registration&) {
                              rt.scenes().register_scene("Broken", [](Scene&) { throw_standard(); });
                              rt.scenes().load_scene("Broken");
                            },
                            "scene 'Broken' failed to build: broken"},
        FailingCallbackCase{"SceneEnterHook",
                            [](Runtime& rt, UpdateHooks::Registration&) {
                              rt.scenes().register_scene("Lobby", [](Scene& s) { s.on_enter(throw_other); });
                              rt.scenes().load_scene("Lobby");
                            },
                            "enter hook of scene 'Lobby' failed: unknown exception"},
        FailingCallbackCase{"Routine",
                            [](Runtime& rt, UpdateHooks::Registration&) {
                              // The first routine of a fresh runtime gets id 1, hence "routine 1"
                              // in the expected line. It throws after a wait, so the error comes
                              // up in a tick and not inside start.
                              rt.routines().start([]() -> Routine {
                                co_await next_frame();
                                throw_standard();
                              });
                            },
                            "routine 1 ended by an exception: broken"}),
    [](const ::testing::TestParamInfo<FailingCallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::platform
