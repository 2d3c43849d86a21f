// One file descriptor held in reserve (/dev/null, opened at start) so that a listener out of
// descriptors can still take the newest connection off its queue and close it: without that, a full
// descriptor table leaves every waiting connection hanging in the queue, unanswered. Thread-safe.
#pragma once

#include <mutex>

namespace gostop::server {

class SpareDescriptor {
 public:
  SpareDescriptor();
  ~SpareDescriptor();
  SpareDescriptor(const SpareDescriptor&) = delete;
  SpareDescriptor& operator=(const SpareDescriptor&) = delete;

  // Frees the spare, accepts one waiting connection on `listen_fd` and closes it at once, then takes
  // the spare again. False when there was no spare or nothing could be accepted.
  bool shed_one(int listen_fd);

 private:
  std::mutex mutex_;
  int fd_ = -1;
};

}  // namespace gostop::server
