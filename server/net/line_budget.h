// How many log lines a source may still write: a bucket of `per_minute` lines that refills evenly over
// a minute. Lines over the budget are counted, so the next line that passes can say how many were left
// out. Not thread-safe; the owner serialises its calls.
#pragma once

#include <chrono>
#include <cstddef>

namespace gostop::server {

class LineBudget {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LineBudget(int per_minute);

  // Whether a line may be written now; a line that may not is counted as suppressed.
  bool take(Clock::time_point now = Clock::now());
  // The lines suppressed since the last call, and resets the count.
  std::size_t take_suppressed();
  std::size_t suppressed() const { return suppressed_; }

 private:
  double capacity_;
  double per_second_;
  double tokens_;
  Clock::time_point last_;
  std::size_t suppressed_ = 0;
};

}  // namespace gostop::server
