// Slows down password guessing without locking the owner out. Failures are counted per (account,
// address) and per address: after a number of free failures every further failure makes that key
// wait, the wait doubling with each failure up to a ceiling. The owner logging in from another
// address is not held up by failures from the attacker's address. A key that stays quiet for the
// forget time after its wait has ended starts afresh; a successful login clears its (account,
// address) key.
//
// The check runs inside the job that checks the password, while that job holds a Slot: one slot per
// account at a time and a few per address, so requests sent all at once cannot all be checked before
// the first failure is counted. Thread-safe; time is passed in by the caller so tests control it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace gostop::server {

class LoginThrottle {
 public:
  struct Limits {
    int free_failures = 5;                // per account and address before the first wait
    int address_free_failures = 20;       // per address, over every account, before the first wait
    std::int64_t first_wait_seconds = 2;  // doubles with each further failure
    std::int64_t max_wait_seconds = 15 * 60;
    std::int64_t forget_seconds = 15 * 60;
    int address_in_flight = 2;            // login checks of one address running at once
  };

  // Held while one login is checked; releases its account and address on destruction.
  class Slot {
   public:
    Slot(Slot&& other) noexcept;
    Slot& operator=(Slot&&) = delete;
    Slot(const Slot&) = delete;
    ~Slot();

   private:
    friend class LoginThrottle;
    Slot(LoginThrottle* owner, std::string account, std::string address);
    LoginThrottle* owner_;
    std::string account_;
    std::string address_;
  };

  explicit LoginThrottle(Limits limits);

  // A slot for checking a login of `account` from `address`, or nullopt while another check of the
  // same account runs or the address has its number of checks running.
  std::optional<Slot> begin(const std::string& account, const std::string& address);
  // Seconds until a check of `account` from `address` may run; 0 when it may run now.
  std::int64_t wait(const std::string& account, const std::string& address, std::int64_t now);
  // Counts a failure for the (account, address) key and the address key; returns true when this
  // failure started a wait (for the log).
  bool record_failure(const std::string& account, const std::string& address, std::int64_t now);
  // A successful login clears the (account, address) key; the address keeps its history.
  void record_success(const std::string& account, const std::string& address);

  const Limits& limits() const { return limits_; }

 private:
  struct Entry {
    int failures = 0;
    std::int64_t last_failure = 0;
    std::int64_t blocked_until = 0;
  };
  bool fail(const std::string& key, int free_failures, std::int64_t now);
  std::int64_t left(const std::string& key, std::int64_t now) const;
  void end(const std::string& account, const std::string& address);
  void prune(std::int64_t now);

  Limits limits_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, int> accounts_in_flight_;
  std::unordered_map<std::string, int> addresses_in_flight_;
  std::int64_t last_prune_ = 0;
};

}  // namespace gostop::server
