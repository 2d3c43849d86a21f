// Resumes the started routines of a runtime, once per frame, in the order they were started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/clocks.h"
#include "platform/runtime/routine.h"

namespace gostop::platform {

class RoutineOwner;
class RoutineScheduler;

using RoutineId = std::uint64_t;  // 0 = no routine

namespace detail {

// A started routine: its outermost frame, the innermost frame now running or waiting, and what
// that one waits for.
struct RoutineTask {
  RoutineId id = 0;
  RoutineOwner* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle top;
  Routine::Handle leaf;
  WakeCondition wake;
  std::shared_ptr<void> keep;      // a lambda whose call made this routine; freed after the frame
  double wake_at = 0;              // clock time for game_time / real_time waits
  std::int64_t suspended_frame = 0;
  bool running = false;            // inside resume right now
  bool stop_requested = false;     // stopped while running: ends at its next suspension
  bool checking = false;           // its wait_until predicate is being asked right now
  bool finished = false;           // ended, stopped or failed; frame destroyed or about to be
};

}  // namespace detail

// The scheduler of one runtime. Routines are started and stopped through a RoutineOwner; the
// runtime calls `tick()` once per frame. A routine that throws is reported to the error sink and
// ended. A routine stopped while it is running (it stopped itself, or destroyed its owner) ends at
// its next suspension. Owners still alive when the scheduler goes are detached from it.
class RoutineScheduler {
 public:
  RoutineScheduler(const GameClock& game, const RealClock& real,
                   std::function<void(const std::string&)> error_sink = {});
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Resumes, in start order, every routine whose wait is over (called by the runtime's frame).
  void tick();
  // Routines started and not yet ended.
  std::size_t running_count() const;
  std::int64_t frame() const { return real_.frames(); }
  const GameClock& game_clock() const { return game_; }
  const RealClock& real_clock() const { return real_; }

 private:
  friend class RoutineOwner;
  friend void detail::suspend_on(Routine::Handle, detail::WakeCondition);

  RoutineId start(RoutineOwner* owner, Routine routine, std::shared_ptr<void> keep = {});
  bool stop(RoutineId id);
  void stop_owner(RoutineOwner* owner);
  bool is_running(RoutineId id) const;
  std::size_t count_of(const RoutineOwner* owner) const;
  void attach(RoutineOwner* owner);
  void detach(RoutineOwner* owner);

  bool ready(const detail::RoutineTask& task) const;
  void resume(detail::RoutineTask& task);
  void finish(detail::RoutineTask& task);
  void report(const detail::RoutineTask& task, std::exception_ptr error);
  void compact();
  detail::RoutineTask* lookup(RoutineId id) const;

  const GameClock& game_;
  const RealClock& real_;
  std::function<void(const std::string&)> error_sink_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;  // in start order
  std::vector<RoutineOwner*> owners_;
  RoutineId next_id_ = 1;
  int ticking_ = 0;
  bool shutting_down_ = false;
};

// A set of routines that belong to one object or scene. Destroying the owner (or `stop_all`)
// cancels its routines and frees their frames. Not movable: routines refer to it.
class RoutineOwner {
 public:
  explicit RoutineOwner(RoutineScheduler& scheduler);
  ~RoutineOwner();
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;

  // Starts `routine`: it runs at once up to its first wait. Returns its id (a routine that ended
  // without waiting still gets one; it is simply no longer running). An empty Routine gives 0.
  RoutineId start(Routine routine);
  // Starts the routine made by calling `make` (a lambda returning Routine), and keeps the lambda
  // alive as long as the routine: its captures stay valid across waits.
  //   owner.start([this] () -> Routine { co_await wait(1); close(); });
  // (Starting `[this] () -> Routine {...}()` instead would leave the captures in a temporary that
  // is gone by the first resume.)
  template <class Make>
    requires std::is_invocable_r_v<Routine, Make&> && (!std::is_same_v<std::decay_t<Make>, Routine>)
  RoutineId start(Make&& make) {
    auto closure = std::make_shared<std::decay_t<Make>>(std::forward<Make>(make));
    Routine routine = (*closure)();
    if (!scheduler_) return 0;
    return scheduler_->start(this, std::move(routine), std::move(closure));
  }
  // Stops one routine of this owner; false if it is not one of its running routines.
  bool stop(RoutineId id);
  void stop_all();
  bool is_running(RoutineId id) const;
  std::size_t running_count() const;
  // False once the scheduler has gone.
  bool attached() const { return scheduler_ != nullptr; }

 private:
  friend class RoutineScheduler;
  RoutineScheduler* scheduler_;
};

}  // namespace gostop::platform
