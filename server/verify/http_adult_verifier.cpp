/*
 * Asks a web service over HTTP whether a user id has a confirmed adult verification. The result is
 * true or false once the service has replied with code "0", and nullopt when no usable answer
 * came, so a caller can tell "not confirmed" from "could not find out".
 */
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/verify/adult_verifier.h"

namespace gostop::server {

HttpAdultVerifier::HttpAdultVerifier(std::string base_url, std::chrono::milliseconds timeout)
    : base_url_(std::move(base_url)), timeout_(timeout) {}

std::optional<bool> HttpAdultVerifier::has_confirmed(std::int64_t user_id) {
  httplib::Client client(base_url_);
  if (!client.is_valid()) return std::nullopt;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout_);
  // The client takes whole seconds plus leftover microseconds: 2500 ms becomes 2 and 500000.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout_ - seconds);
  client.set_connection_timeout(static_cast<time_t>(seconds.count()), static_cast<time_t>(micros.count()));
  client.set_read_timeout(static_cast<time_t>(seconds.count()), static_cast<time_t>(micros.count()));
  // The id is our own integer; it needs no escaping.
  auto result = client.Get("/cert/confirmedadult?uTk=" + std::to_string(user_id));
  if (!result || result->status != 200) return std::nullopt;
  try {
    const auto json = nlohmann::json::parse(result->body);
    // value() throws when the field is not a text, so a numeric 0 ends in the catch as nullopt.
    if (json.value("code", std::string()) != "0") return std::nullopt;
    return json.value("confirmed", std::string()) == "1";
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace gostop::server
