// Limits how many accounts are created per address and in total within a sliding window, so a flood
// of fresh accounts (each with the start money) cannot be made from one place or from many. A
// registration takes a Reservation before its work starts, so registrations sent all at once are
// counted before the first of them finishes; a registration that creates nothing gives its place back.
// Thread-safe; time is passed in by the caller so tests control it.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace gostop::server {

class RegistrationLimit {
 public:
  struct Limits {
    int per_address = 5;
    std::int64_t address_window_seconds = 60 * 60;
    int total = 60;
    std::int64_t total_window_seconds = 60;
  };

  // One place in both windows, given back on destruction unless kept.
  class Reservation {
   public:
    Reservation(Reservation&& other) noexcept;
    Reservation& operator=(Reservation&&) = delete;
    Reservation(const Reservation&) = delete;
    ~Reservation();
    // The account was created: the place stays counted until its window passes.
    void keep() { owner_ = nullptr; }

   private:
    friend class RegistrationLimit;
    Reservation(RegistrationLimit* owner, std::string address, std::int64_t at);
    RegistrationLimit* owner_;
    std::string address_;
    std::int64_t at_;
  };

  explicit RegistrationLimit(Limits limits);

  // A place for one registration from `address` at `now`, or nullopt when a window is full.
  std::optional<Reservation> reserve(const std::string& address, std::int64_t now);

 private:
  void give_back(const std::string& address, std::int64_t at);
  static void drop_before(std::deque<std::int64_t>& times, std::int64_t limit);
  static void erase_one(std::deque<std::int64_t>& times, std::int64_t at);

  Limits limits_;
  std::mutex mutex_;
  std::deque<std::int64_t> total_;
  std::unordered_map<std::string, std::deque<std::int64_t>> by_address_;
  std::int64_t last_prune_ = 0;
};

}  // namespace gostop::server
