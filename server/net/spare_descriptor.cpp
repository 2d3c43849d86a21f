#include "server/net/spare_descriptor.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gostop::server {

namespace {

int open_spare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

}  // namespace

SpareDescriptor::SpareDescriptor() : fd_(open_spare()) {}

SpareDescriptor::~SpareDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool SpareDescriptor::shed_one(int listen_fd) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) {
    fd_ = open_spare();  // a spare lost to an earlier race comes back once a descriptor is free
    if (fd_ < 0) return false;
  }
  ::close(fd_);
  fd_ = -1;
  const int accepted = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (accepted >= 0) ::close(accepted);
  fd_ = open_spare();
  return accepted >= 0;
}

}  // namespace gostop::server
