/*
 * Refills the tokens from the time passed at each call, so no timer is needed.
 */
#include "server/net/line_budget.h"

#include <algorithm>

namespace gostop::server {

// For 60 lines a minute the bucket starts with 60 tokens and gains one a second; budgets below 1
// become 1.
LineBudget::LineBudget(int per_minute)
    : capacity_(std::max(per_minute, 1)), per_second_(capacity_ / 60.0), tokens_(capacity_), last_(Clock::now()) {}

bool LineBudget::take(Clock::time_point now) {
  if (now > last_) {
    tokens_ = std::min(capacity_, tokens_ + std::chrono::duration<double>(now - last_).count() * per_second_);
    last_ = now;
  }
  if (tokens_ >= 1.0) {
    tokens_ -= 1.0;
    return true;
  }
  ++suppressed_;
  return false;
}

std::size_t LineBudget::take_suppressed() {
  const std::size_t n = suppressed_;
  suppressed_ = 0;
  return n;
}

}  // namespace gostop::server
