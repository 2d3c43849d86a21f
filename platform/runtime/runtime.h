// One runtime: frame loop, clocks, keys, update hooks, routines, scenes and the ui tree. No globals:
// two runtimes in one process are independent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/clocks.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/update_hooks.h"
#include "platform/ui/node.h"

namespace gostop::platform {

// The screen the backend draws to, in pixels (the headless backend keeps the defaults).
struct ScreenInfo {
  int width = 1280;
  int height = 720;
  float dpi = 160;
};

// The runtime of a client. Each frame runs these steps, in this order:
//   1. both clocks move by 1/35 s (the game clock by that times its scale, or not while paused);
//   2. the keys injected since the last frame take effect;
//   3. tweens and frame animations of the ui tree advance, then their end events run;
//   4. the scene change point: a queued or background scene change is applied;
//   5. the update hooks run in their order;
//   6. the routines whose wait is over resume, in start order;
//   7. the frame-end hooks run in their order: what looks at the finished frame (a backend drawing
//      its picture) sees everything steps 3 to 6 changed.
// A routine or tween started during frame N counts its time from frame N's clock time, so a tween
// and a wait of the same length started together end in the same frame (the tween first).
// Everything here runs on the main thread; the backend injects keys and screen size there too.
class Runtime {
 public:
  using LogSink = std::function<void(const std::string&)>;

  // `log` receives error lines (a routine or hook that threw); by default they go to stderr.
  explicit Runtime(LogSink log = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  FrameLoop& loop() { return loop_; }
  // Manual mode shortcuts (see FrameLoop).
  std::int64_t advance(double seconds) { return loop_.advance(seconds); }
  void advance_frames(std::int64_t frames) { loop_.advance_frames(frames); }
  std::int64_t frame() const { return real_clock_.frames(); }

  GameClock& game_clock() { return game_clock_; }
  const RealClock& real_clock() const { return real_clock_; }
  Keys& keys() { return keys_; }
  UpdateHooks& hooks() { return hooks_; }
  // Hooks run at the end of every frame, after the routines (step 7).
  UpdateHooks& frame_end_hooks() { return frame_end_hooks_; }
  RoutineScheduler& scheduler() { return scheduler_; }
  // Routines of the runtime itself (they live as long as it).
  RoutineOwner& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  // The top of the ui tree ("UI"): the persistent ui and the current scene's ui hang under it.
  Node& ui_root() { return ui_root_; }

  // Set by the backend when it knows the screen.
  const ScreenInfo& screen() const { return screen_; }
  void set_screen(ScreenInfo screen) { screen_ = screen; }

  // Asks the program to end: the frame loop stops before its next frame and the owner of the loop
  // sees `quit_requested()`.
  void request_quit() {
    quit_requested_ = true;
    loop_.stop();
  }
  bool quit_requested() const { return quit_requested_; }

  void log(const std::string& line) const;
  void set_log_sink(LogSink log) { log_ = std::move(log); }

 private:
  void run_frame();

  LogSink log_;
  GameClock game_clock_;
  RealClock real_clock_;
  Keys keys_;
  UpdateHooks hooks_;
  UpdateHooks frame_end_hooks_;
  RoutineScheduler scheduler_;
  RoutineOwner routines_;
  Node ui_root_;
  SceneManager scenes_;
  FrameLoop loop_;
  ScreenInfo screen_;
  bool quit_requested_ = false;
};

}  // namespace gostop::platform
