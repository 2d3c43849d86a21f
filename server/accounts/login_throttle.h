// Counts failed logins per account and per address. After `max_failures` failures within the window
// the key is locked for the lock time: attempts are then refused without looking at the password.
// Thread-safe; time is passed in by the caller so tests control it.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gostop::server {

class LoginThrottle {
 public:
  LoginThrottle(int max_failures, std::int64_t window_seconds, std::int64_t lock_seconds);

  // Whether either key is locked at `now`.
  bool locked(const std::string& account, const std::string& address, std::int64_t now);
  // Records a failure for both keys; returns true when this failure locked one of them.
  bool record_failure(const std::string& account, const std::string& address, std::int64_t now);
  // A successful login clears the account's count (the address keeps its history).
  void record_success(const std::string& account);

 private:
  struct Entry {
    std::deque<std::int64_t> failures;
    std::int64_t locked_until = 0;
  };
  bool is_locked(const std::string& key, std::int64_t now);
  bool fail(const std::string& key, std::int64_t now);
  void prune(std::int64_t now);

  int max_failures_;
  std::int64_t window_;
  std::int64_t lock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::int64_t last_prune_ = 0;
};

}  // namespace gostop::server
