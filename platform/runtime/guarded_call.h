// Running a callback of other code so that an exception it throws becomes one error line.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gostop::platform {

// The text of a caught exception: its what(), or "unknown exception" for anything not derived from
// std::exception.
std::string exception_text(std::exception_ptr error);

// Calls `call()`; when it throws, calls `sink(failure_prefix + exception_text(...))` and returns
// normally. The runtime uses it for every hook, factory and end event it runs, so one faulty callback
// cannot stop the frame loop.
template <class Call, class Sink>
void call_guarded(Call&& call, std::string_view failure_prefix, Sink&& sink) {
  try {
    call();
  } catch (...) {
    sink(std::string(failure_prefix) + exception_text(std::current_exception()));
  }
}

}  // namespace gostop::platform
