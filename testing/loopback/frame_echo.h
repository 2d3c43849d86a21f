// The baseline of the load programs: a server on the same Asio model as the game server (one
// io_context, one thread) that sends every frame it reads straight back, and a blocking client that
// sends a frame and waits for the next one. What the game server does beyond this is its own cost.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "net/codec/wire.h"

namespace gostop::server::testing {

class FrameEchoServer {
 public:
  FrameEchoServer();
  ~FrameEchoServer();
  FrameEchoServer(const FrameEchoServer&) = delete;
  FrameEchoServer& operator=(const FrameEchoServer&) = delete;

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  // The id of the thread that runs it, for its CPU time.
  pid_t thread_id() const { return thread_id_; }

 private:
  void accept();

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  pid_t thread_id_ = 0;
  std::thread thread_;
};

// A blocking loopback connection: sends one frame (terminator included) and waits for the next frame.
class FrameExchange {
 public:
  explicit FrameExchange(std::uint16_t port);
  ~FrameExchange();
  FrameExchange(const FrameExchange&) = delete;
  FrameExchange& operator=(const FrameExchange&) = delete;

  bool ok() const { return fd_ >= 0; }
  // The frame read back without its terminator; nullopt on a time-out or a closed connection.
  std::optional<net::Bytes> exchange(const net::Bytes& frame, int timeout_ms = 10'000);

 private:
  int fd_ = -1;
  net::FrameSplitter splitter_{1 << 20};
  std::vector<net::Bytes> pending_;
};

}  // namespace gostop::server::testing
