#include "server/net/memory_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gostop::server {

MemoryTrim::MemoryTrim(asio::io_context& io, std::size_t wave, std::chrono::milliseconds settle)
    : strand_(asio::make_strand(io)), timer_(strand_), wave_(wave), settle_(settle) {}

void MemoryTrim::note_closed() {
  asio::post(strand_, [self = shared_from_this()] {
    if (self->stopped_) return;
    ++self->closed_since_trim_;
    if (self->closed_since_trim_ >= self->wave_) self->arm();
  });
}

void MemoryTrim::arm() {
  // Every close of the wave pushes the trim back, so it runs once the closing has settled.
  timer_.expires_after(settle_);
  timer_.async_wait([self = shared_from_this()](std::error_code ec) {
    if (ec || self->stopped_) return;
    self->closed_since_trim_ = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  });
}

void MemoryTrim::stop() {
  asio::post(strand_, [self = shared_from_this()] {
    self->stopped_ = true;
    self->timer_.cancel();
  });
}

}  // namespace gostop::server
