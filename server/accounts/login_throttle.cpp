#include "server/accounts/login_throttle.h"

namespace gostop::server {

namespace {
std::string account_key(const std::string& account) { return "a:" + account; }
std::string address_key(const std::string& address) { return "n:" + address; }
}  // namespace

LoginThrottle::LoginThrottle(int max_failures, std::int64_t window_seconds, std::int64_t lock_seconds)
    : max_failures_(max_failures), window_(window_seconds), lock_(lock_seconds) {}

bool LoginThrottle::is_locked(const std::string& key, std::int64_t now) {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.locked_until > now;
}

bool LoginThrottle::locked(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return is_locked(account_key(account), now) || is_locked(address_key(address), now);
}

bool LoginThrottle::fail(const std::string& key, std::int64_t now) {
  Entry& entry = entries_[key];
  while (!entry.failures.empty() && entry.failures.front() <= now - window_) entry.failures.pop_front();
  entry.failures.push_back(now);
  if (static_cast<int>(entry.failures.size()) >= max_failures_ && entry.locked_until <= now) {
    entry.locked_until = now + lock_;
    entry.failures.clear();
    return true;
  }
  return false;
}

bool LoginThrottle::record_failure(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  prune(now);
  const bool by_account = fail(account_key(account), now);
  const bool by_address = fail(address_key(address), now);
  return by_account || by_address;
}

void LoginThrottle::record_success(const std::string& account) {
  std::lock_guard lock(mutex_);
  entries_.erase(account_key(account));
}

void LoginThrottle::prune(std::int64_t now) {
  // Forget quiet keys now and then so a flood of made-up ids cannot grow the table without end.
  if (now - last_prune_ < window_) return;
  last_prune_ = now;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const bool quiet = it->second.locked_until <= now &&
                       (it->second.failures.empty() || it->second.failures.back() <= now - window_);
    it = quiet ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace gostop::server
