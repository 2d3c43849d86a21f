// Accepts connections on one address and port and starts a Session for each through a factory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <asio.hpp>
#include <spdlog/logger.h>

namespace gostop::server {

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  using OnAccept = std::function<void(asio::ip::tcp::socket)>;

  // Binds at once; throws std::system_error when the address cannot be had.
  Listener(asio::io_context& io, const std::string& host, std::uint16_t port, OnAccept on_accept,
           std::shared_ptr<spdlog::logger> log, std::string name);

  void start();
  void stop();
  std::uint16_t port() const { return port_; }

 private:
  void accept();

  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  OnAccept on_accept_;
  std::shared_ptr<spdlog::logger> log_;
  std::string name_;
  std::uint16_t port_ = 0;
};

}  // namespace gostop::server
