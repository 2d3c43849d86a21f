#include "platform/runtime/routine.h"

#include "platform/runtime/routine_scheduler.h"

namespace gostop::platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
  promise_type& promise = done.promise();
  if (promise.parent) {
    // Back to the routine that awaited this one; it becomes the innermost frame again.
    if (promise.task) promise.task->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();  // an outermost routine stays suspended here until its task frees it
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& inner = handle_.promise();
  inner.parent = caller;
  inner.task = caller.promise().task;
  if (inner.task) inner.task->leaf = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
}

}  // namespace gostop::platform
