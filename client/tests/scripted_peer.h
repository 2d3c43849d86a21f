// A stand-in for the gateway and the main server, written apart from the client's codec: it reads the
// request frames off a loopback socket with its own framing, DEFLATE and UTF-16 code, records them,
// and answers each with the replies its script gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gostop::client::testing {

// One request as it arrived.
struct SeenRequest {
  std::string code;    // six digits
  char flag = '0';     // '1' = the body came compressed
  std::string text;    // the body decoded to UTF-8
  std::string frame;   // the bytes as they came, without the "<End>" marker
  std::vector<std::string> fields() const;  // `text` split at "|" (the last, empty piece dropped)
};

// Reply bytes, built here without the client's encoders.
std::string reply_frame(const std::string& code, std::uint8_t result, const std::string& text = {},
                        std::int16_t count = 0, bool compressed = true);

class ScriptedPeer {
 public:
  // The frames to send back for one request (none: stay silent).
  using Answer = std::function<std::vector<std::string>(const SeenRequest&)>;

  ScriptedPeer();
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  int port() const { return port_; }
  // What requests with this code get; replaces an earlier script of the code.
  void on(const std::string& code, Answer answer);
  // The same reply every time.
  void reply(const std::string& code, std::uint8_t result, const std::string& text = {});
  // Sends frames on the current connection now.
  void push(const std::string& frame);
  // Closes the current connection (the client sees the server go away).
  void drop_connection();

  std::vector<SeenRequest> requests() const;
  std::vector<std::string> codes() const;
  std::size_t count(const std::string& code) const;
  int connections() const { return connections_.load(); }
  bool connected() const;

 private:
  void accept_loop();
  void serve(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<SeenRequest> requests_;
  int current_fd_ = -1;
  std::thread thread_;
};

}  // namespace gostop::client::testing
