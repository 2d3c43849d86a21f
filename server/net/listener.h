// Accepts connections on one address and port and starts a Session for each through a factory. Out of
// descriptors, it sheds the newest waiting connection with the server's spare descriptor and goes on
// accepting, so waiting clients are told at once instead of hanging in the queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <asio.hpp>
#include <spdlog/logger.h>

#include "server/net/spare_descriptor.h"

namespace gostop::server {

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  using OnAccept = std::function<void(asio::ip::tcp::socket)>;

  // Binds at once; throws std::system_error when the address cannot be had.
  Listener(asio::io_context& io, const std::string& host, std::uint16_t port, OnAccept on_accept,
           std::shared_ptr<spdlog::logger> log, std::string name, SpareDescriptor& spare);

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
  SpareDescriptor& spare_;
  std::uint16_t port_ = 0;
};

}  // namespace gostop::server
