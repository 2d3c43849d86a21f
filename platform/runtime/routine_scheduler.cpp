/*
 * Runs coroutines a piece at a time: each goes on until its next wait and continues in a later
 * frame, once that wait is over. suspend_on records in the task the innermost waiting frame and
 * its wake condition; tick asks ready about each task and passes those that are due to resume,
 * which ends completed ones through finish. Finished tasks stay in tasks_ until the outermost tick
 * compacts it, so indices and task pointers hold while routine code starts or stops others.
 */
#include "platform/runtime/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/guarded_call.h"
#include "platform/ui/tween.h"

namespace gostop::platform {

namespace detail {

void suspend_on(Routine::Handle waiting, WakeCondition condition) {
  RoutineTask* task = waiting.promise().task;
  if (!task || !task->scheduler) return;
  const RoutineScheduler& s = *task->scheduler;
  // The waiting frame may be nested inside top; resume must continue this one.
  task->leaf = waiting;
  task->suspended_frame = s.frame();
  // The negated comparison also catches NaN, whose wake_at would never compare as reached.
  if ((condition.kind == WakeKind::game_time || condition.kind == WakeKind::real_time) && !(condition.seconds > 0)) {
    condition.kind = WakeKind::next_frame;  // a zero, negative or NaN wait lasts one frame
  }
  // Stored as an absolute time: 0.5 s asked for at clock time 2.0 gives 2.5.
  if (condition.kind == WakeKind::game_time) task->wake_at = s.game_clock().time() + condition.seconds;
  if (condition.kind == WakeKind::real_time) task->wake_at = s.real_clock().time() + condition.seconds;
  task->wake = std::move(condition);
}

}  // namespace detail

using detail::RoutineTask;
using detail::WakeKind;

RoutineScheduler::RoutineScheduler(const GameClock& game, const RealClock& real,
                                   std::function<void(const std::string&)> error_sink)
    : game_(game), real_(real), error_sink_(std::move(error_sink)) {}

RoutineScheduler::~RoutineScheduler() {
  // Set first, so a destructor run by finish that tries to start a routine gets 0.
  shutting_down_ = true;
  for (std::size_t i = 0; i < tasks_.size(); ++i) finish(*tasks_[i]);
  for (RoutineOwner* owner : owners_) owner->scheduler_ = nullptr;
}

RoutineId RoutineScheduler::start(RoutineOwner* owner, Routine routine, std::shared_ptr<void> keep) {
  if (shutting_down_) return 0;
  // Takes the frame over from `routine`; from here on finish destroys it.
  Routine::Handle handle = routine.release();
  if (!handle) return 0;
  auto task = std::make_unique<RoutineTask>();
  RoutineTask* t = task.get();
  t->id = next_id_++;
  t->owner = owner;
  t->scheduler = this;
  t->top = handle;
  t->leaf = handle;
  t->suspended_frame = frame();
  t->keep = std::move(keep);
  // Must be set before the first resume, because suspend_on finds the task through the promise.
  handle.promise().task = t;
  tasks_.push_back(std::move(task));
  const RoutineId id = t->id;
  resume(*t);
  return id;
}

bool RoutineScheduler::ready(const RoutineTask& task) const {
  // A routine that suspended in frame 10 can resume in frame 11 at the earliest, even if its
  // condition already holds.
  if (frame() <= task.suspended_frame) return false;
  switch (task.wake.kind) {
    case WakeKind::next_frame: return true;
    // Summed frame steps can land just below wake_at; without the tolerance the wait would last a
    // frame longer.
    case WakeKind::game_time: return game_.time() + kTimeEpsilon >= task.wake_at;
    case WakeKind::real_time: return real_.time() + kTimeEpsilon >= task.wake_at;
    case WakeKind::predicate: return !task.wake.predicate || task.wake.predicate();
  }
  return true;
}

void RoutineScheduler::resume(RoutineTask& task) {
  task.running = true;
  task.leaf.resume();
  task.running = false;
  if (task.top.done()) {
    // Reported before finish, which destroys the promise holding the error. A routine that was
    // asked to stop and then threw is reported too.
    if (task.top.promise().error) report(task, task.top.promise().error);
    finish(task);
  } else if (task.stop_requested) {
    finish(task);
  }
}

void RoutineScheduler::finish(RoutineTask& task) {
  if (task.finished) return;
  if (task.running) {  // cannot free a frame that is executing; it ends at its next suspension
    task.stop_requested = true;
    // Cleared at once, since the owner may be going away while the routine still runs.
    task.owner = nullptr;
    return;
  }
  task.finished = true;
  task.owner = nullptr;
  // While the predicate is being called, clearing it would destroy the function under execution;
  // tick clears it afterwards.
  if (!task.checking) task.wake = {};  // frees what the predicate holds
  // The task lets go of the handle before the frame dies: destructors in the frame may call the
  // scheduler again, and a nested finish then returns at the finished flag.
  Routine::Handle top = std::exchange(task.top, {});
  task.leaf = {};
  if (top) top.destroy();  // also frees the routines it was awaiting
  task.keep.reset();       // the lambda the frame referred to goes after it
}

void RoutineScheduler::report(const RoutineTask& task, std::exception_ptr error) {
  if (!error_sink_) return;
  error_sink_("routine " + std::to_string(task.id) + " ended by an exception: " + exception_text(error));
}

void RoutineScheduler::tick() {
  ++ticking_;
  // Routines started during this pass are visited too, but none can be ready in the frame it
  // suspended in.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    // A running task is met here when a routine itself causes a nested tick.
    if (t->finished || t->running) continue;
    bool go = false;
    t->checking = true;
    try {
      go = ready(*t);
    } catch (...) {
      t->checking = false;
      report(*t, std::current_exception());
      finish(*t);
      // Needed when the predicate stopped its routine and then threw: finish returns early and
      // leaves the wake condition in place.
      t->wake = {};
      continue;
    }
    t->checking = false;
    if (t->finished) t->wake = {};  // the predicate stopped its own routine
    if (go && !t->finished) resume(*t);
  }
  --ticking_;
  // Erasing in a nested pass would shift the indices of the outer loop and free tasks it still
  // uses.
  if (ticking_ == 0) compact();
}

void RoutineScheduler::compact() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

RoutineTask* RoutineScheduler::lookup(RoutineId id) const {
  if (id == 0) return nullptr;
  for (const auto& t : tasks_) {
    // A task with a stop requested is still returned, so callers check that flag themselves.
    if (t->id == id) return t->finished ? nullptr : t.get();
  }
  return nullptr;
}

bool RoutineScheduler::stop(RoutineId id) {
  RoutineTask* t = lookup(id);
  if (!t || t->stop_requested) return false;
  finish(*t);
  return true;
}

void RoutineScheduler::stop_owner(RoutineOwner* owner) {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.owner == owner && !t.finished) finish(t);
  }
}

bool RoutineScheduler::is_running(RoutineId id) const {
  const RoutineTask* t = lookup(id);
  return t && !t->stop_requested;
}

std::size_t RoutineScheduler::running_count() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
    return !t->finished && !t->stop_requested;
  }));
}

std::size_t RoutineScheduler::count_of(const RoutineOwner* owner) const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [owner](const auto& t) {
    return t->owner == owner && !t->finished && !t->stop_requested;
  }));
}

void RoutineScheduler::attach(RoutineOwner* owner) { owners_.push_back(owner); }

void RoutineScheduler::detach(RoutineOwner* owner) { std::erase(owners_, owner); }

RoutineOwner::RoutineOwner(RoutineScheduler& scheduler) : scheduler_(&scheduler) { scheduler.attach(this); }

RoutineOwner::~RoutineOwner() {
  if (!scheduler_) return;
  // Stops before detaching, so no task keeps a pointer to this owner.
  scheduler_->stop_owner(this);
  scheduler_->detach(this);
}

RoutineId RoutineOwner::start(Routine routine) {
  if (!scheduler_) return 0;  // the routine's frame is freed with `routine`
  return scheduler_->start(this, std::move(routine));
}

bool RoutineOwner::stop(RoutineId id) {
  if (!scheduler_) return false;
  const detail::RoutineTask* t = scheduler_->lookup(id);
  if (!t || t->owner != this) return false;
  return scheduler_->stop(id);
}

void RoutineOwner::stop_all() {
  if (scheduler_) scheduler_->stop_owner(this);
}

bool RoutineOwner::is_running(RoutineId id) const {
  if (!scheduler_) return false;
  const detail::RoutineTask* t = scheduler_->lookup(id);
  return t && t->owner == this && !t->stop_requested;
}

std::size_t RoutineOwner::running_count() const { return scheduler_ ? scheduler_->count_of(this) : 0; }

}  // namespace gostop::platform
