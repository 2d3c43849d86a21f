// A server end written for the tests on plain Asio: accepts one connection on 127.0.0.1, records every
// byte it receives and writes whatever the test gives it, each call as its own write.
#pragma once

#include <asio.hpp>

#include <chrono>
#include <array>
#include <condition_variable>
#include <future>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gostop::net {

class LoopbackPeer {
 public:
  LoopbackPeer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~LoopbackPeer() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      socket_.close(ignored);
    });
    work_.reset();
    io_.stop();
    thread_.join();
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return acceptor_.local_endpoint().port(); }

  // Writes `bytes` in one write (blocking until written).
  void write(const std::vector<std::uint8_t>& bytes) {
    std::promise<void> done;
    asio::post(io_, [&] {
      asio::error_code ignored;
      asio::write(socket_, asio::buffer(bytes), ignored);
      done.set_value();
    });
    done.get_future().wait();
  }
  void write(const std::string& text) { write(std::vector<std::uint8_t>(text.begin(), text.end())); }

  // Closes the accepted connection.
  void drop_client() {
    std::promise<void> done;
    asio::post(io_, [&] {
      asio::error_code ignored;
      socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket_.close(ignored);
      done.set_value();
    });
    done.get_future().wait();
  }

  // Waits (at most `limit`) until at least `count` bytes have arrived; returns all bytes so far.
  std::vector<std::uint8_t> wait_for(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return received_.size() >= count; });
    return received_;
  }
  // Waits until `count` connections have been accepted in all; writes go to the newest one.
  bool wait_connected(int count = 1, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return connections_ >= count; });
  }
  std::vector<std::uint8_t> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    received_.clear();
  }

 private:
  void accept() {
    acceptor_.async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
      if (ec) return;
      socket_ = std::move(socket);
      {
        std::lock_guard lock(mutex_);
        ++connections_;
      }
      changed_.notify_all();
      read();
      accept();
    });
  }
  void read() {
    socket_.async_read_some(asio::buffer(chunk_), [this](asio::error_code ec, std::size_t n) {
      if (ec) return;
      {
        std::lock_guard lock(mutex_);
        received_.insert(received_.end(), chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(n));
      }
      changed_.notify_all();
      read();
    });
  }

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket socket_{io_};
  std::array<std::uint8_t, 4096> chunk_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> received_;
  int connections_ = 0;
  std::thread thread_;
};

}  // namespace gostop::net
