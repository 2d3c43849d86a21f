/*
 * Counts connections up on admission and down on release. Both counts change under one mutex, so
 * total_ stays the sum of the per-address counts.
 */
#include "server/net/connection_counter.h"

#include <algorithm>

namespace gostop::server {

// Caps below 1 become 1, so a new address is never refused as full and leaves no zero entry
// behind.
ConnectionCounter::ConnectionCounter(int max_total, int max_per_address)
    : max_total_(static_cast<std::size_t>(std::max(max_total, 1))),
      max_per_address_(static_cast<std::size_t>(std::max(max_per_address, 1))) {}

ConnectionCounter::Verdict ConnectionCounter::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (total_ >= max_total_) return Verdict::total_full;
  auto& count = per_address_[address];
  if (count >= max_per_address_) return Verdict::address_full;
  ++count;
  ++total_;
  return Verdict::admitted;
}

std::size_t ConnectionCounter::release(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = per_address_.find(address);
  if (it != per_address_.end()) {
    // Erasing at zero keeps the map to addresses with open connections.
    if (--it->second == 0) per_address_.erase(it);
    if (total_ > 0) --total_;
  }
  return total_;
}

std::size_t ConnectionCounter::open() const {
  std::lock_guard lock(mutex_);
  return total_;
}

}  // namespace gostop::server
