// The worker threads that run blocking work off the I/O threads: one pool for database calls, a small
// one for password hashing, so a storm of logins cannot starve the lobby's requests, and one for calls
// to outside web services, so a slow service cannot hold up the database work. The
// number of queued jobs is bounded; past the bound new work is refused and answered as busy. Hashing
// jobs have a smaller bound of their own inside the total, so queued logins never take the whole budget.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include <asio/thread_pool.hpp>

namespace gostop::server {

class JobPools {
 public:
  enum class Kind { Database, Hash, Remote };

  JobPools(int database_threads, int hash_threads, int remote_threads, std::size_t max_pending);
  ~JobPools();
  JobPools(const JobPools&) = delete;
  JobPools& operator=(const JobPools&) = delete;

  // Queues a job; false (and nothing queued) when the bound is reached or the pools are stopping.
  bool try_post(Kind kind, std::function<void()> job);
  // Runs every queued job to its end, then stops the threads.
  void join();
  std::size_t pending() const { return pending_.load(); }

 private:
  asio::thread_pool database_;
  asio::thread_pool hash_;
  asio::thread_pool remote_;
  std::size_t max_pending_;
  std::size_t max_pending_hashes_;
  std::atomic<std::size_t> pending_{0};
  std::atomic<std::size_t> pending_hashes_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace gostop::server
