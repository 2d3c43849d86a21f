// The server's question to the identity-verification service: has this user a confirmed adult
// verification? The answer is nullopt when the service cannot be reached or answers nonsense.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace gostop::server {

class AdultVerifier {
 public:
  virtual ~AdultVerifier() = default;
  virtual std::optional<bool> has_confirmed(std::int64_t user_id) = 0;
};

// Asks the verification web service over HTTP: GET <base>/cert/confirmedadult?uTk=<id>, a JSON answer
// {"code": "0", "confirmed": "1"}.
class HttpAdultVerifier final : public AdultVerifier {
 public:
  HttpAdultVerifier(std::string base_url, std::chrono::milliseconds timeout);
  std::optional<bool> has_confirmed(std::int64_t user_id) override;

 private:
  std::string base_url_;
  std::chrono::milliseconds timeout_;
};

}  // namespace gostop::server
