/*
 * Speaks the request and reply protocol over one blocking loopback socket. send() encodes a
 * request and writes it out; receive() collects bytes until a full frame is queued, then decodes
 * the oldest one; call() joins the two for a request whose reply has the same code. Frames that
 * arrive together wait in frames_, and eof_ records that the peer closed or a read failed. A
 * failed connect leaves fd_ at -1, and then nothing is sent and receive() returns nullopt.
 */
#include "testing/loopback/test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "net/codec/reply.h"

namespace gostop::server::testing {

TestClient::TestClient(std::uint16_t port) : TestClient(port, "") {}

TestClient::TestClient(std::uint16_t port, const std::string& local_address) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding before the connect fixes the source address the server sees, such as a second loopback
  // address.
  if (!local_address.empty()) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (::inet_pton(AF_INET, local_address.c_str(), &local.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TestClient::~TestClient() {
  if (fd_ >= 0) ::close(fd_);
}

void TestClient::send(const net::Request& request) { send_raw(net::encode_request(request)); }

void TestClient::send_raw(const net::Bytes& bytes) {
  std::size_t sent = 0;
  // The kernel may take only part of the bytes, so the loop goes on from `sent`. MSG_NOSIGNAL
  // turns a closed peer into an error return instead of SIGPIPE.
  while (fd_ >= 0 && sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::optional<Reply> TestClient::receive(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Queued frames are handed out even after the peer has closed. With a timeout of 0 the deadline
  // has already passed, so only queued frames are returned and the socket is not read.
  while (frames_.empty() && !eof_ && fd_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    std::uint8_t buffer[8192];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      eof_ = true;
      break;
    }
    for (auto& frame : splitter_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)))) {
      frames_.push_back(std::move(frame));
    }
  }
  if (frames_.empty()) return std::nullopt;
  net::Bytes frame = std::move(frames_.front());
  frames_.erase(frames_.begin());
  auto message = net::decode_frame(frame);
  if (!message) return std::nullopt;
  const auto head = net::decode_reply(*message);
  Reply reply;
  reply.code = message->code;
  reply.result = head.result;
  reply.count = head.count;
  reply.payload.assign(head.payload.begin(), head.payload.end());
  reply.text = net::reply_text(head);
  reply.fields = net::split_fields(reply.text);
  return reply;
}

std::optional<Reply> TestClient::call(const net::Request& request, std::chrono::milliseconds timeout) {
  send(request);
  const std::string code(request.code());
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    auto reply = receive(left);
    if (!reply) return std::nullopt;
    // Replies with other codes that arrive first are dropped, so a caller that needs them uses
    // send() and receive().
    if (reply->code == code) return reply;
  }
}

bool TestClient::closed_by_peer(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!eof_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    // Bytes still arriving are thrown away; only the end of the stream counts here.
    std::uint8_t buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) eof_ = true;
  }
  return true;
}

}  // namespace gostop::server::testing
