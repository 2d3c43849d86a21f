/*
 * Admits jobs by counting them and hands each one to the thread pool of its kind. A job counts
 * from admission until it has finished, so running jobs use up the bound as well as waiting ones.
 */
#include "server/work/job_pools.h"

#include <algorithm>

#include <asio/post.hpp>

namespace gostop::server {

// Hashing gets a quarter of the total but at least one place: 100 gives 25, and 3 gives 1.
JobPools::JobPools(int database_threads, int hash_threads, int remote_threads, std::size_t max_pending)
    : database_(static_cast<std::size_t>(database_threads)),
      hash_(static_cast<std::size_t>(hash_threads)),
      remote_(static_cast<std::size_t>(remote_threads)),
      max_pending_(max_pending),
      max_pending_hashes_(std::max<std::size_t>(1, max_pending / 4)) {}

JobPools::~JobPools() { join(); }

bool JobPools::try_post(Kind kind, std::function<void()> job) {
  if (stopping_.load()) return false;
  const bool hashing = kind == Kind::Hash;
  // fetch_add returns the count before the addition: with a bound of 25, a job that sees 24 enters
  // and one that sees 25 gives its place back.
  if (hashing && pending_hashes_.fetch_add(1) >= max_pending_hashes_) {
    pending_hashes_.fetch_sub(1);
    return false;
  }
  if (pending_.fetch_add(1) >= max_pending_) {
    pending_.fetch_sub(1);
    if (hashing) pending_hashes_.fetch_sub(1);
    return false;
  }
  auto run = [this, hashing, job = std::move(job)] {
    try {
      job();
    } catch (...) {
      // Jobs report their own failures; an escaped exception must not end the worker thread.
    }
    pending_.fetch_sub(1);
    if (hashing) pending_hashes_.fetch_sub(1);
  };
  switch (kind) {
    case Kind::Hash:
      asio::post(hash_, std::move(run));
      break;
    case Kind::Remote:
      asio::post(remote_, std::move(run));
      break;
    case Kind::Database:
      asio::post(database_, std::move(run));
      break;
  }
  return true;
}

void JobPools::join() {
  stopping_.store(true);
  database_.join();
  hash_.join();
  remote_.join();
}

}  // namespace gostop::server
