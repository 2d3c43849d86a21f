// A real TCP server on 127.0.0.1 for the client's tests: accepts peers, records what each sends,
// writes to them on request. Runs on its own thread; every wait gives up after a few seconds so a
// broken client fails the test instead of hanging it.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gostop::platform::testing {

inline constexpr std::chrono::seconds kPatience{10};

class LoopbackServer {
 public:
  LoopbackServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    accept_next();
    thread_ = std::thread([this] { io_.run(); });
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      for (auto& peer : peers_) peer->socket.close(ignored);
    });
    work_.reset();
    thread_.join();
  }

  int port() const { return acceptor_.local_endpoint().port(); }

  bool wait_for_peers(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return peers_.size() >= count; });
  }

  // Writes each part with its own write call to peer `index`, pausing between them so that the
  // client's reads see the parts apart.
  void write(std::size_t index, std::vector<std::string> parts,
             std::chrono::milliseconds pause = std::chrono::milliseconds(2)) {
    asio::post(io_, [this, index, parts = std::move(parts), pause] {
      auto& peer = *peers_.at(index);
      for (const auto& part : parts) {
        asio::error_code ec;
        asio::write(peer.socket, asio::buffer(part), ec);
        if (ec) return;
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
      }
    });
  }

  void close_peer(std::size_t index) {
    asio::post(io_, [this, index] {
      asio::error_code ignored;
      peers_.at(index)->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      peers_.at(index)->socket.close(ignored);
    });
  }

  // What peer `index` has sent once it has sent at least `bytes` bytes (or what it sent by then).
  std::string wait_received(std::size_t index, std::size_t bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return index < peers_.size() && peers_[index]->received.size() >= bytes; });
    return index < peers_.size() ? peers_[index]->received : std::string();
  }

  // Whether peer `index` closed its side; returns what it sent in all.
  bool wait_closed(std::size_t index, std::string* received = nullptr) {
    std::unique_lock<std::mutex> lock(mutex_);
    bool closed = changed_.wait_for(lock, kPatience, [&] { return index < peers_.size() && peers_[index]->closed; });
    if (received && index < peers_.size()) *received = peers_[index]->received;
    return closed;
  }

  std::string received(std::size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    return index < peers_.size() ? peers_[index]->received : std::string();
  }

 private:
  struct Peer {
    explicit Peer(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    std::array<char, 65536> buffer{};
    std::string received;  // guarded by mutex_
    bool closed = false;   // guarded by mutex_
  };

  void accept_next() {
    auto peer = std::make_shared<Peer>(io_);
    acceptor_.async_accept(peer->socket, [this, peer](const asio::error_code& ec) {
      if (ec) return;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        peers_.push_back(peer);
      }
      changed_.notify_all();
      read_next(peer);
      accept_next();
    });
  }

  void read_next(const std::shared_ptr<Peer>& peer) {
    peer->socket.async_read_some(asio::buffer(peer->buffer), [this, peer](const asio::error_code& ec, std::size_t n) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ec) {
          peer->closed = true;
        } else {
          peer->received.append(peer->buffer.data(), n);
        }
      }
      changed_.notify_all();
      if (!ec) read_next(peer);
    });
  }

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Peer>> peers_;  // appended under mutex_, sockets used on the server thread
};

}  // namespace gostop::platform::testing
