// A development stand-in for the identity-verification web service. It answers the verification
// request and the status request with their JSON objects, and the main server's own question whether
// a user has a confirmed verification. How it behaves is configurable per user: confirm after N
// status polls, expire after N polls, refuse with a message, or report the user as under age.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace gostop::server {

struct VerifyBehaviour {
  enum class Mode { Confirm, Expire, Refuse, UnderAge };
  Mode mode = Mode::Confirm;
  int polls = 1;                 // status polls before the verdict
  std::string message = "본인인증 요청이 거절되었습니다.";  // the refusal text
};

// Parses "confirm", "expire", "refuse" or "underage"; nullopt otherwise.
std::optional<VerifyBehaviour::Mode> parse_verify_mode(std::string_view text);

class VerifyStandIn {
 public:
  explicit VerifyStandIn(VerifyBehaviour defaults);
  ~VerifyStandIn();
  VerifyStandIn(const VerifyStandIn&) = delete;
  VerifyStandIn& operator=(const VerifyStandIn&) = delete;

  // Listens on host:port (0 = a free port) on its own thread; returns the bound port. Throws
  // std::runtime_error when the port cannot be had.
  int start(const std::string& host, int port);
  void stop();

  // The behaviour for one user id (the uTk of the requests).
  void set_behaviour(const std::string& user, VerifyBehaviour behaviour);
  bool confirmed(const std::string& user);

 private:
  struct Receipt {
    std::string user;
    VerifyBehaviour behaviour;
    int polls = 0;
  };
  void install_routes();
  VerifyBehaviour behaviour_for(const std::string& user);

  VerifyBehaviour defaults_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, VerifyBehaviour> per_user_;
  std::map<std::string, Receipt> receipts_;
  std::set<std::string> confirmed_;
  std::uint64_t next_receipt_ = 1;
};

}  // namespace gostop::server
