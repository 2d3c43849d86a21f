// The byte stream under a Session: the accepted TCP socket, or a TLS stream over it once the peer has
// started a TLS handshake. Reads and writes go to whichever it is, so the session's framing, ordering
// and limits are the same for both.
#pragma once

#include <utility>
#include <variant>

#include <asio.hpp>
#include <asio/ssl.hpp>

namespace gostop::server {

class SessionStream {
 public:
  using Socket = asio::ip::tcp::socket;
  using Tls = asio::ssl::stream<Socket>;

  explicit SessionStream(Socket socket) : stream_(std::move(socket)) {}

  Socket& socket() {
    return std::holds_alternative<Socket>(stream_) ? std::get<Socket>(stream_) : std::get<Tls>(stream_).next_layer();
  }
  bool is_tls() const { return std::holds_alternative<Tls>(stream_); }

  // Puts a TLS stream over the socket; the next step is async_handshake. Call before any read.
  void start_tls(asio::ssl::context& context) {
    Socket socket = std::move(std::get<Socket>(stream_));
    stream_.template emplace<Tls>(std::move(socket), context);
  }

  template <typename Handler>
  void async_handshake(Handler&& handler) {
    std::get<Tls>(stream_).async_handshake(asio::ssl::stream_base::server, std::forward<Handler>(handler));
  }

  template <typename Buffer, typename Handler>
  void async_read_some(const Buffer& buffer, Handler&& handler) {
    std::visit([&](auto& s) { s.async_read_some(buffer, std::forward<Handler>(handler)); }, stream_);
  }

  template <typename Buffer, typename Handler>
  void async_write(const Buffer& buffer, Handler&& handler) {
    std::visit([&](auto& s) { asio::async_write(s, buffer, std::forward<Handler>(handler)); }, stream_);
  }

  // Closes the socket at once; a TLS peer sees the connection end without a close notification,
  // which the framing does not need (every message carries its own end).
  void close() {
    std::error_code ignored;
    socket().shutdown(Socket::shutdown_both, ignored);
    socket().close(ignored);
  }

 private:
  std::variant<Socket, Tls> stream_;
};

}  // namespace gostop::server
