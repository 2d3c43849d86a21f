// Gives memory back to the system after a wave of connections has closed. glibc keeps freed heap
// pages for reuse; after thousands of sessions end, that is hundreds of megabytes the process no longer
// needs. A short while after the last close of a wave (so a burst of closes trims once),
// malloc_trim hands the free pages back. Does nothing where the C library has no malloc_trim.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include <asio.hpp>

namespace gostop::server {

class MemoryTrim : public std::enable_shared_from_this<MemoryTrim> {
 public:
  // A wave is at least `wave` closes; the trim runs `settle` after the last of them.
  MemoryTrim(asio::io_context& io, std::size_t wave = 64, std::chrono::milliseconds settle = std::chrono::seconds(2));

  // Any thread: one connection has closed.
  void note_closed();
  void stop();

 private:
  void arm();

  asio::strand<asio::io_context::executor_type> strand_;
  asio::steady_timer timer_;
  std::size_t wave_;
  std::chrono::milliseconds settle_;
  std::size_t closed_since_trim_ = 0;  // strand only
  bool stopped_ = false;
};

}  // namespace gostop::server
