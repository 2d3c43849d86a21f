/*
 * Sends frames back over loopback with little work of its own, and waits for them one at a time on
 * the client side. The server runs its accepts, reads and writes as handlers on one io_context
 * thread, so the peers need no locks. Each peer cuts the incoming bytes into frames, restores the
 * terminator and writes the frame back. The client uses plain blocking sockets and polls before
 * each read to bound the wait.
 */
#include "testing/loopback/frame_echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace gostop::server::testing {

namespace {

// Nothing else holds a peer: the shared_ptr in its pending handlers keeps it alive, and after a
// read error no new read starts, so it goes with its last handler.
struct EchoPeer : std::enable_shared_from_this<EchoPeer> {
  explicit EchoPeer(asio::ip::tcp::socket s) : socket(std::move(s)) {}
  void read() {
    socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](std::error_code ec, std::size_t n) {
      if (ec) return;
      for (auto& f : self->splitter.feed(std::span<const std::uint8_t>(self->buffer.data(), n))) {
        f.insert(f.end(), net::kTerminator.begin(), net::kTerminator.end());
        // The write finishes after this loop has moved on, so its handler holds the buffer until
        // then.
        auto out = std::make_shared<net::Bytes>(std::move(f));
        asio::async_write(self->socket, asio::buffer(*out), [self, out](std::error_code, std::size_t) {});
      }
      self->read();
    });
  }
  asio::ip::tcp::socket socket;
  std::array<std::uint8_t, 8192> buffer{};
  net::FrameSplitter splitter;
};

}  // namespace

FrameEchoServer::FrameEchoServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
  // Queued before the thread starts, because run() returns at once when the io_context has no
  // work.
  accept();
  std::promise<pid_t> id;
  auto got = id.get_future();
  thread_ = std::thread([this, &id] {
    id.set_value(static_cast<pid_t>(::gettid()));
    io_.run();
  });
  // Waiting here also keeps `id` alive until the thread has set it.
  thread_id_ = got.get();
}

FrameEchoServer::~FrameEchoServer() {
  io_.stop();
  thread_.join();
}

void FrameEchoServer::accept() {
  acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
    if (!ec) {
      s.set_option(asio::ip::tcp::no_delay(true));
      std::make_shared<EchoPeer>(std::move(s))->read();
    }
    accept();
  });
}

FrameExchange::FrameExchange(std::uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FrameExchange::~FrameExchange() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<net::Bytes> FrameExchange::exchange(const net::Bytes& frame, int timeout_ms) {
  if (fd_ < 0) return std::nullopt;
  if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return std::nullopt;
  // One read can bring several frames; the rest wait in pending_ for later calls. The timeout
  // counts for each wait, not for the whole call.
  while (pending_.empty()) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return std::nullopt;
    std::uint8_t buffer[16384];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    for (auto& f : splitter_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)))) {
      pending_.push_back(std::move(f));
    }
  }
  auto out = std::move(pending_.front());
  pending_.erase(pending_.begin());
  return out;
}

}  // namespace gostop::server::testing
