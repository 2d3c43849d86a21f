/*
 * Counts lines per clock minute under a mutex, refusing those past the limit and handing their
 * number to the next accepted caller.
 */
#include "server/services/shop/log_budget.h"

namespace gostop::server {

bool LogBudget::take(std::int64_t now, std::int64_t& dropped) {
  std::lock_guard lock(mutex_);
  const std::int64_t minute = now / 60;
  if (minute != minute_) {
    minute_ = minute;
    used_ = 0;
  }
  if (used_ >= per_minute_) {
    ++dropped_;
    return false;
  }
  ++used_;
  dropped = dropped_;
  dropped_ = 0;
  return true;
}

}  // namespace gostop::server
