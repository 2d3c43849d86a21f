// A small blocking protocol client for the end-to-end tests: connects over loopback, sends requests
// built with the project's request builders (or raw bytes), and reads reply frames with a time-out.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/codec/requests/request.h"
#include "net/codec/wire.h"

namespace gostop::server::testing {

struct Reply {
  std::string code;
  std::uint8_t result = 0;
  std::int16_t count = 0;
  net::Bytes payload;  // after the result byte and the count
  std::string text;    // the payload as UTF-8 text
  std::vector<std::string> fields;
};

class TestClient {
 public:
  explicit TestClient(std::uint16_t port);
  // Connects from `local_address` (any of 127/8 on loopback), so a test can be several addresses.
  TestClient(std::uint16_t port, const std::string& local_address);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void send(const net::Request& request);
  void send_raw(const net::Bytes& bytes);
  // The next reply, or nullopt when none arrives within the time-out or the connection closed.
  std::optional<Reply> receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Sends and waits for the reply with the same code (other replies in between are skipped).
  std::optional<Reply> call(const net::Request& request,
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // True when the server closed the connection (reads end) within the time-out.
  bool closed_by_peer(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

 private:
  int fd_ = -1;
  net::FrameSplitter splitter_{1 << 20};
  std::vector<net::Bytes> frames_;
  bool eof_ = false;
};

}  // namespace gostop::server::testing
