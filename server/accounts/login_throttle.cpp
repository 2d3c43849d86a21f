#include "server/accounts/login_throttle.h"

#include <algorithm>

namespace gostop::server {

namespace {
// The address comes first and never holds the separator, so no typed id can make two pairs share a key.
std::string pair_key(const std::string& account, const std::string& address) {
  return "p:" + address + '\x1f' + account;
}
std::string address_key(const std::string& address) { return "n:" + address; }
}  // namespace

LoginThrottle::Slot::Slot(LoginThrottle* owner, std::string account, std::string address)
    : owner_(owner), account_(std::move(account)), address_(std::move(address)) {}

LoginThrottle::Slot::Slot(Slot&& other) noexcept
    : owner_(other.owner_), account_(std::move(other.account_)), address_(std::move(other.address_)) {
  other.owner_ = nullptr;
}

LoginThrottle::Slot::~Slot() {
  if (owner_ != nullptr) owner_->end(account_, address_);
}

LoginThrottle::LoginThrottle(Limits limits) : limits_(limits) {}

std::optional<LoginThrottle::Slot> LoginThrottle::begin(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  if (accounts_in_flight_.count(account) != 0) return std::nullopt;
  auto& running = addresses_in_flight_[address];
  if (running >= limits_.address_in_flight) return std::nullopt;
  ++running;
  accounts_in_flight_[account] = 1;
  return Slot(this, account, address);
}

void LoginThrottle::end(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  accounts_in_flight_.erase(account);
  auto it = addresses_in_flight_.find(address);
  if (it != addresses_in_flight_.end() && --it->second <= 0) addresses_in_flight_.erase(it);
}

std::int64_t LoginThrottle::left(const std::string& key, std::int64_t now) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? 0 : std::max<std::int64_t>(0, it->second.blocked_until - now);
}

std::int64_t LoginThrottle::wait(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return std::max(left(pair_key(account, address), now), left(address_key(address), now));
}

bool LoginThrottle::fail(const std::string& key, int free_failures, std::int64_t now) {
  Entry& entry = entries_[key];
  if (now >= entry.blocked_until + limits_.forget_seconds && now >= entry.last_failure + limits_.forget_seconds) {
    entry.failures = 0;
  }
  ++entry.failures;
  entry.last_failure = now;
  if (entry.failures <= free_failures) return false;
  // The first failure past the free ones waits the first wait, each further one twice as long; the
  // shift is bounded so it cannot overflow however many failures pile up.
  const int doublings = std::min(entry.failures - free_failures - 1, 40);
  const std::int64_t wait = std::min(limits_.max_wait_seconds, limits_.first_wait_seconds << doublings);
  entry.blocked_until = now + wait;
  return entry.failures == free_failures + 1;
}

bool LoginThrottle::record_failure(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  prune(now);
  const bool by_pair = fail(pair_key(account, address), limits_.free_failures, now);
  const bool by_address = fail(address_key(address), limits_.address_free_failures, now);
  return by_pair || by_address;
}

void LoginThrottle::record_success(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  entries_.erase(pair_key(account, address));
}

void LoginThrottle::prune(std::int64_t now) {
  // Forget quiet keys now and then so a flood of made-up ids cannot grow the table without end.
  if (now - last_prune_ < limits_.forget_seconds) return;
  last_prune_ = now;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    const bool quiet =
        now >= e.blocked_until + limits_.forget_seconds && now >= e.last_failure + limits_.forget_seconds;
    it = quiet ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace gostop::server
