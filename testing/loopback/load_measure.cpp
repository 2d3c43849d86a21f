/*
 * Reads thread ids and CPU times from /proc/self/task and changes the calling thread's affinity
 * mask. A caller takes thread_ids() before and after a server starts, passes both lists to
 * threads_made(), and gives the result to cpu_seconds() at two moments to get the time used
 * between them. Pinning has to be in place before the threads it is meant for are made.
 */
#include "testing/loopback/load_measure.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gostop::server::testing {

std::vector<pid_t> thread_ids() {
  std::vector<pid_t> ids;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    try {
      ids.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    } catch (const std::exception&) {
    }
  }
  // threads_made() needs both lists sorted for std::set_difference.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<pid_t> threads_made(const std::vector<pid_t>& before, const std::vector<pid_t>& after) {
  std::vector<pid_t> made;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
  return made;
}

double cpu_seconds(const std::vector<pid_t>& threads) {
  static const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  double total = 0;
  for (pid_t id : threads) {
    std::ifstream in("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    // The name in parentheses may hold spaces; the fields after it are plain numbers.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    // Skips the parenthesis and the space, so the first field read is number 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state(3) ... utime is field 14 and stime field 15 of the whole line.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    // With 100 ticks a second, a utime of 150 and an stime of 50 add 2 seconds.
    total += static_cast<double>(utime + stime) / ticks;
  }
  return total;
}

PinNewThreads::PinNewThreads(int cpu) {
  if (cpu < 0) return;
  if (pthread_getaffinity_np(pthread_self(), sizeof saved_, &saved_) != 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  // Stays false if the mask was refused, so the destructor restores only what was changed.
  pinned_ = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
}

PinNewThreads::~PinNewThreads() {
  if (pinned_) pthread_setaffinity_np(pthread_self(), sizeof saved_, &saved_);
}

void avoid_cpu(int cpu) {
  if (cpu < 0) return;
  cpu_set_t mask;
  if (pthread_getaffinity_np(pthread_self(), sizeof mask, &mask) != 0) return;
  CPU_CLR(cpu, &mask);
  // A thread needs at least one core, so a mask left empty is not applied.
  if (CPU_COUNT(&mask) > 0) pthread_setaffinity_np(pthread_self(), sizeof mask, &mask);
}

double quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  // Adding 0.5 rounds to the nearest rank: for 5 samples and q 0.9, 3.6 + 0.5 is cut to index 4.
  const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace gostop::server::testing
