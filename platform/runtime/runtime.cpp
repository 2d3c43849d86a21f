/*
 * Builds the parts of a runtime, drives them in a fixed order each frame and takes them down
 * again. The frame loop calls run_frame, and errors from the parts arrive at log, which looks up
 * the sink per line, so a replaced sink also serves parts built earlier.
 */
#include "platform/runtime/runtime.h"

#include <iostream>

#include "platform/runtime/guarded_call.h"

namespace gostop::platform {

Runtime::Runtime(LogSink log)
    : log_(std::move(log)),
      hooks_([this](const std::string& line) { this->log(line); }),
      frame_end_hooks_([this](const std::string& line) { this->log(line); }),
      scheduler_(game_clock_, real_clock_, [this](const std::string& line) { this->log(line); }),
      routines_(scheduler_),
      ui_root_("UI"),
      scenes_(*this, ui_root_),
      loop_([this] { run_frame(); }) {}

Runtime::~Runtime() {
  // Scene and persistent objects go first, while every part they may use still exists.
  scenes_.shutdown();
  // Left to the member destructors, these routines would outlive the scenes and the ui tree.
  routines_.stop_all();
}

void Runtime::log(const std::string& line) const {
  if (log_) {
    log_(line);
  } else {
    std::cerr << line << '\n';
  }
}

void Runtime::run_frame() {
  game_clock_.tick(FrameLoop::kFrameSeconds);
  // Must precede the scheduler's tick, which takes its frame number from this clock.
  real_clock_.tick(FrameLoop::kFrameSeconds);
  keys_.begin_frame();
  call_guarded([this] { ui_root_.advance_animations({game_clock_.delta(), real_clock_.delta()}); },
               "tween end event failed: ", [this](const std::string& line) { log(line); });
  scenes_.apply_pending();
  hooks_.run();
  scheduler_.tick();
  frame_end_hooks_.run();
}

}  // namespace gostop::platform
