/*
 * Binds in the constructor, then runs a loop on the acceptor's strand in which each accepted
 * socket is handed on and the next accept started. Starting and stopping are posted to the same
 * strand, so the acceptor and the timer are not used by two threads at once. The pending handlers
 * keep the listener alive, so a shared_ptr must own it before start.
 */
#include "server/net/listener.h"

#include <cerrno>
#include <chrono>

namespace gostop::server {

Listener::Listener(asio::io_context& io, const std::string& host, std::uint16_t port, OnAccept on_accept,
                   std::shared_ptr<spdlog::logger> log, std::string name, SpareDescriptor& spare)
    : acceptor_(asio::make_strand(io)),
      retry_(acceptor_.get_executor()),
      on_accept_(std::move(on_accept)),
      log_(std::move(log)),
      name_(std::move(name)),
      spare_(spare) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(host), port);
  acceptor_.open(endpoint.protocol());
  // Has to be set before bind to have an effect on it.
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // Port 0 lets the system choose, so the real port is read back.
  port_ = acceptor_.local_endpoint().port();
}

void Listener::start() {
  asio::post(acceptor_.get_executor(), [self = shared_from_this()] { self->accept(); });
}

void Listener::stop() {
  asio::post(acceptor_.get_executor(), [self = shared_from_this()] {
    std::error_code ignored;
    self->retry_.cancel();
    self->acceptor_.close(ignored);
  });
}

void Listener::accept() {
  acceptor_.async_accept([self = shared_from_this()](std::error_code ec, asio::ip::tcp::socket socket) {
    if (ec) {
      // Closing the acceptor aborts the pending accept; returning here ends the loop and drops its
      // reference to the listener.
      if (ec == asio::error::operation_aborted || !self->acceptor_.is_open()) return;
      // no_descriptors is the limit of the process (EMFILE); ENFILE is the limit of the whole
      // system.
      const bool out_of_descriptors = ec == asio::error::no_descriptors ||
                                      (ec.category() == asio::system_category() && ec.value() == ENFILE);
      if (out_of_descriptors) {
        if (self->spare_.shed_one(self->acceptor_.native_handle())) {
          self->log_->warn("{}: out of file descriptors; closed the newest connection", self->name_);
          self->accept();
          return;
        }
      }
      // A reset before accept, or no spare descriptor: log, wait a moment, keep listening.
      self->log_->warn("{}: accept failed: {}", self->name_, ec.message());
      // Without the pause, an error that persists would make the loop spin.
      self->retry_.expires_after(std::chrono::milliseconds(100));
      self->retry_.async_wait([self](std::error_code wait_ec) {
        // The timer may already have expired when stop cancels it, and its handler then runs
        // without an error, so the acceptor is checked too.
        if (!wait_ec && self->acceptor_.is_open()) self->accept();
      });
      return;
    } else {
      std::error_code ignored;
      socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      self->on_accept_(std::move(socket));
    }
    self->accept();
  });
}

}  // namespace gostop::server
