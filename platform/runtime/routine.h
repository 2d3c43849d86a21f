// Timed routines as C++20 coroutines: a function returning `Routine` can `co_await` the game clock,
// the real-time clock, the next frame, a condition, or another routine.
//
//   Routine countdown(Label& label) {
//     for (int n = 3; n > 0; --n) {
//       label.set_text(std::to_string(n));
//       co_await wait(1.0);          // game time: stops while the game clock is paused
//     }
//     co_await wait_realtime(0.5);   // real time: runs on while paused
//     co_await fade_out(label);      // another routine, run to its end
//   }
//
// A lambda coroutine keeps its captures in the lambda object, not in the coroutine frame: start it
// with `owner.start(lambda)` (the owner keeps the lambda), or pass what it needs as parameters.
//
// A routine does nothing until a RoutineOwner starts it; it then runs at once up to its first
// suspension, and afterwards is resumed by the frame loop. Every wait lasts at least until the next
// frame; a wait of s seconds started at clock time t resumes on the first later frame whose clock
// time reaches t + s.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace gostop::platform {

namespace detail {
struct RoutineTask;
}

// The coroutine type of timed routines. Owns its coroutine frame until started or destroyed.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle done) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;  // the started routine this frame belongs to
    Handle parent;                        // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the frame (used by RoutineOwner::start).
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another routine runs it inside the caller's routine; the caller goes on
  // when it ends. An exception thrown in it comes out of the co_await.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {

enum class WakeKind { next_frame, game_time, real_time, predicate };

// What a suspended routine waits for.
struct WakeCondition {
  WakeKind kind = WakeKind::next_frame;
  double seconds = 0;                // game_time / real_time: the length of the wait
  std::function<bool()> predicate;  // predicate
};

// Records `condition` for the routine `waiting` (called by the awaitables).
void suspend_on(Routine::Handle waiting, WakeCondition condition);

// The awaitable behind wait, wait_realtime, next_frame and wait_until.
struct WakeAwaiter {
  WakeCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) { suspend_on(waiting, std::move(condition)); }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Waits `seconds` of game time (negative or NaN: until the next frame).
inline detail::WakeAwaiter wait(double seconds) {
  return {{detail::WakeKind::game_time, seconds, {}}};
}
// Waits `seconds` of real time, paused game or not.
inline detail::WakeAwaiter wait_realtime(double seconds) {
  return {{detail::WakeKind::real_time, seconds, {}}};
}
// Waits for the next frame.
inline detail::WakeAwaiter next_frame() { return {{detail::WakeKind::next_frame, 0, {}}}; }
// Asks `predicate` once per frame from the next frame on, and goes on when it answers true. A
// predicate that throws ends the routine as if the routine had thrown.
//
// With g++ 12, a lambda written inside the co_await expression that captures an object with a
// destructor by value (a shared_ptr, a string) has that capture destroyed twice. Name the lambda
// first (`auto ready = [load] {...}; co_await wait_until(ready);`) or capture by reference.
inline detail::WakeAwaiter wait_until(std::function<bool()> predicate) {
  return {{detail::WakeKind::predicate, 0, std::move(predicate)}};
}

}  // namespace gostop::platform
