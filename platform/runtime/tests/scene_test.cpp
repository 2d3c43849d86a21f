/*
 * Checks how a Runtime replaces one scene by another. A load request is only queued; a frame
 * applies it by running the old scene's leave callback, destroying its objects, calling the new
 * scene's factory and then its enter callback. The fixture registers three scenes whose factories
 * write these steps to trace and start routines that count ticks, so the tests can compare order
 * and lifetimes. Persistent objects stay outside this exchange.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/label.h"

namespace gostop::platform {
namespace {

// A scene object with a routine of its own and a way to see its lifetime.
struct Watcher {
  Watcher(Runtime& rt, std::vector<std::string>& trace, std::string name)
      : routines(rt.scheduler()), trace(trace), name(std::move(name)) {
    // The parameter has been moved from, so the text comes from the member.
    trace.push_back("create " + this->name);
  }
  ~Watcher() { trace.push_back("destroy " + name); }
  RoutineOwner routines;
  std::vector<std::string>& trace;
  std::string name;
};

// Counts the frames it is resumed in and never ends by itself, so ticks must outlive it or its
// owner must cancel it first.
Routine tick_forever(int& ticks) {
  for (;;) {
    co_await next_frame();
    ++ticks;
  }
}

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    for (const char* name : {"Login", "Lobby", "Loading"}) {
      // The factory runs at a later load, after this loop has ended; name can be captured as a
      // pointer because it points to a string literal.
      rt.scenes().register_scene(name, [this, name](Scene& scene) {
        trace.push_back("build " + std::string(name));
        Watcher& w = scene.emplace<Watcher>(rt, trace, std::string(name) + ".obj");
        w.routines.start(tick_forever(object_ticks));
        scene.routines().start(tick_forever(scene_ticks));
        scene.ui().add<Label>("lb_Title", name);
        scene.on_enter([this, name] { trace.push_back("enter " + std::string(name)); });
        scene.on_leave([this, name] { trace.push_back("leave " + std::string(name)); });
      });
    }
  }
  // These come before the runtime, so they are destroyed after it: a Watcher torn down with the
  // runtime still writes to trace.
  std::vector<std::string> trace;
  std::vector<std::string> log;
  int object_ticks = 0;
  int scene_ticks = 0;
  Runtime rt{[this](const std::string& line) { log.push_back(line); }};
};

TEST_F(Scenes, ChangeIsAppliedAtTheFramePointAndTearsDownTheOldScene) {
  rt.scenes().load_scene("Login");
  EXPECT_EQ(rt.scenes().current(), nullptr);  // only queued
  rt.advance_frames(1);
  EXPECT_EQ(rt.scenes().current_name(), "Login");
  EXPECT_NE(rt.ui_root().find_full_path("UI/Login/lb_Title"), nullptr);
  rt.advance_frames(2);
  // Frame 1 built the scene and started the routine, which first ticks in frame 2; three frames
  // thus give two ticks.
  EXPECT_EQ(object_ticks, 2);
  trace.clear();

  rt.scenes().load_scene("Lobby");
  rt.advance_frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"leave Login", "destroy Login.obj", "build Lobby", "create Lobby.obj",
                                             "enter Lobby"}));
  EXPECT_EQ(rt.ui_root().find_full_path("UI/Login"), nullptr);
  EXPECT_NE(rt.ui_root().find_full_path("UI/Lobby/lb_Title"), nullptr);
  EXPECT_EQ(rt.scheduler().running_count(), 2u);  // only the new scene's two routines
  EXPECT_TRUE(log.empty());
}

TEST_F(Scenes, PersistentObjectsAndTheirRoutinesSurviveChanges) {
  Watcher& keeper = rt.scenes().emplace_persistent<Watcher>(rt, trace, "SOUND");
  int persistent_ticks = 0;
  keeper.routines.start(tick_forever(persistent_ticks));
  rt.scenes().persistent_ui().add<Node>("Fade");
  rt.scenes().load_scene("Login");
  rt.advance_frames(1);
  rt.scenes().load_scene("Lobby");
  rt.advance_frames(1);
  EXPECT_EQ(rt.scenes().find_persistent<Watcher>(), &keeper);
  EXPECT_NE(rt.ui_root().find_full_path("UI/Persistent/Fade"), nullptr);
  // Started before the first frame, the routine ticked in both frames, though each of them changed
  // the scene.
  EXPECT_EQ(persistent_ticks, 2);
  EXPECT_TRUE(rt.scenes().destroy_persistent(&keeper));
  EXPECT_EQ(trace.back(), "destroy SOUND");
}

TEST_F(Scenes, LaterRequestReplacesAnEarlierOneAndUnknownNamesAreRefused) {
  rt.scenes().load_scene("Login");
  rt.scenes().load_scene("Lobby");
  // The refused call leaves the queued request for Lobby in place.
  EXPECT_THROW(rt.scenes().load_scene("Nowhere"), std::invalid_argument);
  // Refused for the name, which the fixture already took; TwoRuntimes registers a null factory
  // under a free name.
  EXPECT_THROW(rt.scenes().register_scene("Login", nullptr), std::invalid_argument);
  rt.advance_frames(1);
  EXPECT_EQ(rt.scenes().current_name(), "Lobby");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "build Login"), 0);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  rt.scenes().load_scene("Loading");
  rt.advance_frames(1);
  std::shared_ptr<SceneLoad> load = rt.scenes().load_scene_async("Lobby");
  load->set_allow_activation(false);
  std::vector<float> progress;
  // Progress goes up by 0.3 a frame to 0.9 in the third, and the last two frames show it held
  // there.
  for (int i = 0; i < 5; ++i) {
    rt.advance_frames(1);
    progress.push_back(load->progress());
  }
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.6f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FALSE(load->is_done());
  EXPECT_EQ(rt.scenes().current_name(), "Loading");
  load->set_allow_activation(true);
  rt.advance_frames(1);
  EXPECT_TRUE(load->is_done());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(rt.scenes().current_name(), "Lobby");
}

TEST_F(Scenes, LoadingSceneRoutineCanDriveItsOwnReplacement) {
  // The loading scene's routine watches the load and allows activation when its gauge is full; the
  // routine is destroyed with the scene it belongs to.
  rt.scenes().register_scene("Gauge", [this](Scene& scene) {
    // Takes its runtime and trace as parameters, not captures: this lambda ends with the factory
    // call, while the coroutine lives on and keeps the references in its own frame.
    auto routine = [](Runtime& rt, std::vector<std::string>& trace) -> Routine {
      co_await next_frame();
      std::shared_ptr<SceneLoad> load = rt.scenes().load_scene_async("Lobby");
      load->set_allow_activation(false);
      auto gauge_full = [load] { return load->progress() >= 0.9f; };
      co_await wait_until(gauge_full);
      trace.push_back("gauge full");
      load->set_allow_activation(true);
      co_await wait(100);
      trace.push_back("never");
    };
    scene.routines().start(routine(rt, trace));
  });
  rt.scenes().load_scene("Gauge");
  // 35 frames leave room to build Gauge, load Lobby up to 0.9 and switch to it.
  rt.advance(1);
  EXPECT_EQ(rt.scenes().current_name(), "Lobby");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "gauge full"), trace.end());
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "never"), trace.end());
}

TEST_F(Scenes, FailingFactoryIsLoggedAndTheSceneStillBecomesCurrent) {
  // The throw leaves the scene without content, but the change still completes and the error is
  // logged once.
  rt.scenes().register_scene("Broken", [](Scene&) { throw std::runtime_error("no layout"); });
  rt.scenes().load_scene("Broken");
  rt.advance_frames(1);
  EXPECT_EQ(rt.scenes().current_name(), "Broken");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no layout"), std::string::npos);
}

TEST(TwoRuntimes, RunIndependently) {
  Runtime a([](const std::string&) {});
  Runtime b([](const std::string&) {});
  std::int64_t a_done = -1;
  std::int64_t b_done = -1;
  auto waiter = [](Runtime& rt, std::int64_t& out) -> Routine {
    co_await wait(0.5);
    out = rt.frame();
  };
  a.routines().start(waiter(a, a_done));
  b.routines().start(waiter(b, b_done));
  b.game_clock().set_paused(true);
  a.advance(1);
  // 0.5 s is 17.5 frames, so 18; b has run no frame, because advancing a leaves it alone.
  EXPECT_EQ(a_done, 18);
  EXPECT_EQ(b_done, -1);
  EXPECT_EQ(b.frame(), 0);
  b.game_clock().set_paused(false);
  b.advance(0.5);
  EXPECT_EQ(b_done, 18);
  a.scenes().register_scene("Login", nullptr);
  EXPECT_FALSE(b.scenes().has_scene("Login"));
}

}  // namespace
}  // namespace gostop::platform
