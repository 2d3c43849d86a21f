/*
 * Counts registrations in two sliding windows, one per address and one over all addresses, as
 * queues of times under one mutex. reserve drops expired times, refuses when either queue is full
 * and otherwise adds the same time to both. The Reservation it returns takes that time out again
 * through give_back when destroyed, unless keep cleared its owner. It holds a plain pointer, so
 * the RegistrationLimit must outlive it.
 */
#include "server/accounts/registration_limit.h"

#include <algorithm>

namespace gostop::server {

RegistrationLimit::Reservation::Reservation(RegistrationLimit* owner, std::string address, std::int64_t at)
    : owner_(owner), address_(std::move(address)), at_(at) {}

RegistrationLimit::Reservation::Reservation(Reservation&& other) noexcept
    : owner_(other.owner_), address_(std::move(other.address_)), at_(other.at_) {
  // Leaves the moved-from object with nothing to return. reserve moves a temporary into its
  // optional while holding the mutex; with the owner still set, that temporary's destructor would
  // call give_back and lock the same mutex again.
  other.owner_ = nullptr;
}

RegistrationLimit::Reservation::~Reservation() {
  if (owner_ != nullptr) owner_->give_back(address_, at_);
}

RegistrationLimit::RegistrationLimit(Limits limits) : limits_(limits) {}

// Relies on ascending times and stops at the first one still inside. A time equal to the limit is
// dropped: with a window of 60 at now 1000, 940 goes and 941 stays.
void RegistrationLimit::drop_before(std::deque<std::int64_t>& times, std::int64_t limit) {
  while (!times.empty() && times.front() <= limit) times.pop_front();
}

void RegistrationLimit::erase_one(std::deque<std::int64_t>& times, std::int64_t at) {
  auto it = std::find(times.begin(), times.end(), at);
  if (it != times.end()) times.erase(it);
}

std::optional<RegistrationLimit::Reservation> RegistrationLimit::reserve(const std::string& address,
                                                                         std::int64_t now) {
  std::lock_guard lock(mutex_);
  if (now - last_prune_ >= limits_.address_window_seconds) {
    // Forget addresses whose window has passed, so made-up traffic cannot grow the table without end.
    last_prune_ = now;
    for (auto it = by_address_.begin(); it != by_address_.end();) {
      drop_before(it->second, now - limits_.address_window_seconds);
      it = it->second.empty() ? by_address_.erase(it) : std::next(it);
    }
  }
  drop_before(total_, now - limits_.total_window_seconds);
  auto& mine = by_address_[address];
  drop_before(mine, now - limits_.address_window_seconds);
  if (static_cast<int>(total_.size()) >= limits_.total || static_cast<int>(mine.size()) >= limits_.per_address) {
    // The operator[] above made an entry for an unknown address; a refusal must not leave it
    // behind.
    if (mine.empty()) by_address_.erase(address);
    return std::nullopt;
  }
  // Times are kept in order: a clock that stepped back is counted at the latest time seen.
  const std::int64_t at = std::max({now, total_.empty() ? now : total_.back(), mine.empty() ? now : mine.back()});
  total_.push_back(at);
  mine.push_back(at);
  return Reservation(this, address, at);
}

void RegistrationLimit::give_back(const std::string& address, std::int64_t at) {
  std::lock_guard lock(mutex_);
  // Equal times are interchangeable, so removing the first match is enough.
  erase_one(total_, at);
  auto it = by_address_.find(address);
  if (it == by_address_.end()) return;
  erase_one(it->second, at);
  if (it->second.empty()) by_address_.erase(it);
}

}  // namespace gostop::server
