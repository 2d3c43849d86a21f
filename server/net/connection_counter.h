// The open connections of both listeners, in total and per remote address, against their caps. A
// connection is admitted before its session starts and released once when it has closed. Thread-safe.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace gostop::server {

class ConnectionCounter {
 public:
  enum class Verdict { admitted, total_full, address_full };

  ConnectionCounter(int max_total, int max_per_address);

  Verdict admit(const std::string& address);
  // Returns the connections still open.
  std::size_t release(const std::string& address);
  std::size_t open() const;

 private:
  mutable std::mutex mutex_;
  std::size_t max_total_;
  std::size_t max_per_address_;
  std::size_t total_ = 0;
  std::map<std::string, std::size_t, std::less<>> per_address_;
};

}  // namespace gostop::server
