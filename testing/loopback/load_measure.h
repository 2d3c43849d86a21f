// What the load programs measure besides their own traffic: the CPU time of the server's threads (read
// from /proc for the threads a server made), pinning the threads a server is about to make to one core,
// think times drawn from an exponential distribution, and latency percentiles.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <random>
#include <vector>

#include <sched.h>

namespace gostop::server::testing {

// The ids of this process's threads now.
std::vector<pid_t> thread_ids();
// The ids in `after` that are not in `before`: the threads made in between.
std::vector<pid_t> threads_made(const std::vector<pid_t>& before, const std::vector<pid_t>& after);
// User and system CPU seconds these threads of this process have used so far (a thread that has ended
// counts as 0).
double cpu_seconds(const std::vector<pid_t>& threads);

// While it lives, threads made by the calling thread start on `cpu` only (they inherit its affinity);
// a negative cpu changes nothing. The calling thread gets its own mask back at the end.
class PinNewThreads {
 public:
  explicit PinNewThreads(int cpu);
  ~PinNewThreads();
  PinNewThreads(const PinNewThreads&) = delete;
  PinNewThreads& operator=(const PinNewThreads&) = delete;

 private:
  bool pinned_ = false;
  cpu_set_t saved_{};
};

// Takes `cpu` out of the calling thread's cores (and so out of the threads it makes from then on), so
// the load's own threads leave the server's core to the server; a negative cpu changes nothing.
void avoid_cpu(int cpu);

// Pauses of a player between plays: exponential with the given mean; a mean of 0 gives no pause.
class ThinkTime {
 public:
  ThinkTime(double mean_ms, std::uint64_t seed) : mean_ms_(mean_ms), rng_(seed) {}
  double next_ms() {
    if (mean_ms_ <= 0) return 0;
    return std::exponential_distribution<double>(1.0 / mean_ms_)(rng_);
  }

 private:
  double mean_ms_;
  std::mt19937_64 rng_;
};

// The q-quantile (0..1) of sorted samples; 0 for none.
double quantile(const std::vector<double>& sorted, double q);

}  // namespace gostop::server::testing
