// A budget of log lines per minute, so a client sending forged requests in a loop cannot fill the log:
// the first `per_minute` lines of each minute are written, the rest counted and reported with the next
// line written.
#pragma once

#include <cstdint>
#include <mutex>

namespace gostop::server {

class LogBudget {
 public:
  explicit LogBudget(int per_minute) : per_minute_(per_minute) {}
  // Whether a line may be written at `now` (seconds); `dropped` gets the lines held back since the
  // last one written.
  bool take(std::int64_t now, std::int64_t& dropped);

 private:
  std::mutex mutex_;
  int per_minute_;
  std::int64_t minute_ = -1;
  int used_ = 0;
  std::int64_t dropped_ = 0;
};

}  // namespace gostop::server
