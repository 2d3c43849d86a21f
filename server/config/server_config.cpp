/*
 * Turns operator-supplied JSON into a ServerConfig and checks the result. A file is parsed into
 * one JSON object, and each key is looked up in a table of setters that convert the value and
 * write it into the caller's struct. Keys that are absent leave their fields alone, which is what
 * lets sources be layered by applying them one after another. Setters judge one value at a time,
 * so limits that are narrower than the field's type, or that tie several fields together, wait for
 * validate(), which has to run after the last source is applied. Failures in reading, applying or
 * validating surface as std::runtime_error with text meant for the operator.
 */
#include "server/config/server_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <type_traits>
#include <map>
#include <stdexcept>

#include <asio/ip/address.hpp>
#include <nlohmann/json.hpp>

namespace gostop::server {

namespace {

using Json = nlohmann::json;
using Setter = std::function<void(ServerConfig&, const Json&)>;

// Builds the setter for one plain field from a pointer to member, so the conversion and its checks
// follow the field's declared type. Changing that type in the header changes the accepted range
// here without touching the table.
template <typename T>
Setter field(T ServerConfig::*member) {
  return [member](ServerConfig& config, const Json& value) {
    // bool counts as an integral type in C++, so it is named here to keep it out of the number
    // path. get<T>() throws when the JSON type does not fit, such as a number given for a string
    // field, and apply_json adds the key to that error.
    if constexpr (std::is_same_v<T, bool> || !std::is_integral_v<T>) {
      config.*member = value.get<T>();
    } else {
      // Numbers are range-checked: a port of 70000 or a negative count must not wrap silently.
      if (!value.is_number_integer()) throw std::runtime_error("must be a whole number");
      // The parser stores non-negative literals as unsigned and negative ones as signed, so the
      // two cases are read through different 64-bit types. For a 16-bit port, 70000 arrives here
      // and fails against 65535.
      if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw std::runtime_error("is too large");
        config.*member = static_cast<T>(n);
      } else {
        // Reached by negative literals, and by values that code put into the JSON as signed
        // integers, which may be positive. That is why the upper limit is tested here as well.
        const auto n = value.get<std::int64_t>();
        // Has to come before the cast to uint64_t below: -1 would turn into 2^64-1, which a 64-bit
        // unsigned field such as max_pending_jobs would accept as in range.
        if (std::is_unsigned_v<T> && n < 0) throw std::runtime_error("must not be negative");
        if constexpr (std::is_signed_v<T>) {
          if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
            throw std::runtime_error("is out of range");
          }
        } else {
          if (static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            throw std::runtime_error("is too large");
          }
        }
        config.*member = static_cast<T>(n);
      }
    }
  };
}

}  // namespace

// The match is exact and case-sensitive, so "On" is refused just like an unknown word.
TlsMode parse_tls_mode(const std::string& text) {
  if (text == "auto") return TlsMode::Auto;
  if (text == "on") return TlsMode::On;
  if (text == "off") return TlsMode::Off;
  throw std::runtime_error("tls must be \"auto\", \"on\" or \"off\"");
}

// make_address only parses a literal address and resolves no names, so "localhost" gives false.
// With tls "auto", validate() therefore asks for a certificate for that host. The error_code
// overload makes bad text an ordinary false instead of an exception.
bool is_loopback_host(const std::string& host) {
  asio::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  return !ec && address.is_loopback();
}

// Looks at the certificate alone; validate() ensures that a private key is set whenever a
// certificate is.
bool tls_offered(const ServerConfig& config) {
  return config.tls != TlsMode::Off && !config.tls_certificate.empty();
}

namespace {

// The table is built on the first call and shared afterwards. The keys are the operator's spelling
// and may differ from the member, as "db" does for db_path. A new option needs an entry here, or
// apply_json rejects it as unknown.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"host", field(&ServerConfig::host)},
      {"gateway_port", field(&ServerConfig::gateway_port)},
      {"port", field(&ServerConfig::port)},
      {"public_host", field(&ServerConfig::public_host)},
      {"test_group_host", field(&ServerConfig::test_group_host)},
      {"test_group_port", field(&ServerConfig::test_group_port)},
      {"db", field(&ServerConfig::db_path)},
      {"busy_timeout_ms", field(&ServerConfig::busy_timeout_ms)},
      {"log_level", field(&ServerConfig::log_level)},
      {"seed", field(&ServerConfig::seed)},
      {"clock_offset_seconds", field(&ServerConfig::clock_offset_seconds)},
      {"rooms",
       [](ServerConfig& config, const Json& value) {
         // Only the outer shape is checked. The object is kept as serialized text, so mistakes
         // inside it are not noticed at this point.
         if (!value.is_object()) throw std::runtime_error("must be a JSON object");
         config.rooms_json = value.dump();
       }},
      {"version", field(&ServerConfig::version)},
      {"duplicate_login_result", field(&ServerConfig::duplicate_login_result)},
      {"max_sessions", field(&ServerConfig::max_sessions)},
      {"start_money", field(&ServerConfig::start_money)},
      {"hash_cost",
       [](ServerConfig& config, const Json& value) {
         const auto text = value.get<std::string>();
         if (text == "interactive") {
           config.hash_cost = HashCost::Interactive;
         } else if (text == "minimum") {
           config.hash_cost = HashCost::Minimum;
         } else {
           throw std::runtime_error("hash_cost must be \"interactive\" or \"minimum\"");
         }
       }},
      {"throttle_failures", field(&ServerConfig::throttle_failures)},
      {"throttle_address_failures", field(&ServerConfig::throttle_address_failures)},
      {"throttle_first_wait_seconds", field(&ServerConfig::throttle_first_wait_seconds)},
      {"throttle_max_wait_seconds", field(&ServerConfig::throttle_max_wait_seconds)},
      {"throttle_forget_seconds", field(&ServerConfig::throttle_forget_seconds)},
      {"login_address_in_flight", field(&ServerConfig::login_address_in_flight)},
      {"register_per_address", field(&ServerConfig::register_per_address)},
      {"register_address_window_seconds", field(&ServerConfig::register_address_window_seconds)},
      {"register_total", field(&ServerConfig::register_total)},
      {"register_total_window_seconds", field(&ServerConfig::register_total_window_seconds)},
      {"adult_check", field(&ServerConfig::adult_check)},
      {"verify_url", field(&ServerConfig::verify_url)},
      {"verify_timeout_ms", field(&ServerConfig::verify_timeout_ms)},
      {"refills_per_day", field(&ServerConfig::refills_per_day)},
      {"refill_amount", field(&ServerConfig::refill_amount)},
      {"refill_keep_days", field(&ServerConfig::refill_keep_days)},
      {"day_offset_hours", field(&ServerConfig::day_offset_hours)},
      {"list_chunk", field(&ServerConfig::list_chunk)},
      {"attendance_reward", field(&ServerConfig::attendance_reward)},
      {"catalogue_path", field(&ServerConfig::catalogue_path)},
      {"store_public_key", field(&ServerConfig::store_public_key)},
      {"io_threads", field(&ServerConfig::io_threads)},
      {"db_threads", field(&ServerConfig::db_threads)},
      {"hash_threads", field(&ServerConfig::hash_threads)},
      {"remote_threads", field(&ServerConfig::remote_threads)},
      {"max_pending_jobs", field(&ServerConfig::max_pending_jobs)},
      {"max_connections", field(&ServerConfig::max_connections)},
      {"max_connections_per_address", field(&ServerConfig::max_connections_per_address)},
      {"frame_deadline_seconds", field(&ServerConfig::frame_deadline_seconds)},
      {"log_lines_per_minute", field(&ServerConfig::log_lines_per_minute)},
      {"session_log_lines_per_minute", field(&ServerConfig::session_log_lines_per_minute)},
      {"tls", [](ServerConfig& config, const Json& value) { config.tls = parse_tls_mode(value.get<std::string>()); }},
      {"tls_certificate", field(&ServerConfig::tls_certificate)},
      {"tls_private_key", field(&ServerConfig::tls_private_key)},
      {"admin_port", field(&ServerConfig::admin_port)},
      {"admin_token", field(&ServerConfig::admin_token)},
  };
  return table;
}

}  // namespace

// Keys are applied one by one straight into `config`, so when one throws, those handled before it
// stay written. After an exception the struct may be half updated and should not be used as if
// nothing had changed.
void apply_json(ServerConfig& config, const Json& json) {
  if (!json.is_object()) throw std::runtime_error("the configuration must be a JSON object");
  for (const auto& [key, value] : json.items()) {
    auto it = setters().find(key);
    if (it == setters().end()) throw std::runtime_error("unknown configuration key \"" + key + "\"");
    try {
      it->second(config, value);
    } catch (const std::exception& e) {
      // Setters throw short phrases without knowing their key; the prefix completes them, giving
      // for example: configuration key "port": is too large. Catching std::exception also turns
      // the JSON library's own type errors into the std::runtime_error that callers are promised.
      throw std::runtime_error("configuration key \"" + key + "\": " + e.what());
    }
  }
}

void load_config_file(ServerConfig& config, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the configuration file " + path);
  Json json;
  try {
    in >> json;
  } catch (const Json::exception& e) {
    // Covers syntax errors, an empty file included. apply_json runs outside this try, so its
    // messages carry the key but not the path.
    throw std::runtime_error("configuration file " + path + ": " + e.what());
  }
  apply_json(config, json);
}

// An environment variable that is set but empty is treated as unset. Only the folder is created
// here, not the database file.
std::string default_db_path() {
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    dir = fs::path(xdg) / "gostop";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    dir = fs::path(home) / ".local" / "share" / "gostop";
  } else {
    return "gostop-server.db";
  }
  std::error_code ec;
  // A folder that already exists makes create_directories return false without setting an error,
  // so `ec` is tested rather than the result. If creation fails, the fallback is the working
  // directory; HOME is not tried after a failing XDG_DATA_HOME.
  fs::create_directories(dir, ec);
  if (ec) return "gostop-server.db";
  return (dir / "server.db").string();
}

// Checks run from top to bottom and the first failure throws, so an operator with several mistakes
// sees them one at a time. Nothing is corrected or clamped.
void validate(const ServerConfig& config) {
  auto require = [](bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
  };
  require(config.duplicate_login_result == 4 || config.duplicate_login_result == 5,
          "duplicate_login_result must be 4 or 5");
  require(config.max_sessions > 0, "max_sessions must be positive");
  require(config.attendance_reward >= 0 && config.attendance_reward <= 1'000'000'000'000,
          "attendance_reward must be between 0 and 1000000000000");
  // The message spells out 16, so it has to change together with kAdminTokenMinLength.
  require(config.admin_token.empty() || config.admin_token.size() >= kAdminTokenMinLength,
          "admin_token must be empty (the admin endpoint off) or at least 16 characters");
  require(config.start_money >= 0, "start_money must not be negative");
  require(config.throttle_failures >= 0 && config.throttle_address_failures >= 0,
          "throttle failure counts must not be negative");
  // Equal first and longest waits are allowed, which gives a constant wait: 2 and 2 pass, 2 and 1
  // do not.
  require(config.throttle_first_wait_seconds > 0 && config.throttle_max_wait_seconds >= config.throttle_first_wait_seconds &&
              config.throttle_forget_seconds > 0,
          "throttle times must be positive, the longest wait at least the first");
  require(config.login_address_in_flight >= 1, "login_address_in_flight must be at least 1");
  require(config.register_per_address >= 1 && config.register_total >= 1,
          "registration limits must be at least 1");
  require(config.register_address_window_seconds > 0 && config.register_total_window_seconds > 0,
          "registration windows must be positive");
  require(config.refills_per_day >= 0, "refills_per_day must not be negative");
  // The field is 64 bits wide, so its setter lets larger amounts through; 2147483648 is stopped
  // only here.
  require(config.refill_amount > 0 && config.refill_amount <= 2'147'483'647,
          "refill_amount must lie within 1..2147483647 (the client reads it as a 32-bit number)");
  require(config.refill_keep_days > 0, "refill_keep_days must be positive");
  require(config.day_offset_hours >= -12 && config.day_offset_hours <= 14,
          "day_offset_hours must lie within -12..14");
  require(config.list_chunk >= 1 && config.list_chunk <= 60,
          "list_chunk must lie within 1..60 (a reply must fit the client's 10240-byte buffer)");
  require(config.io_threads >= 1 && config.db_threads >= 1 && config.hash_threads >= 1 &&
              config.remote_threads >= 1,
          "thread counts must be at least 1");
  require(config.max_pending_jobs >= 1, "max_pending_jobs must be at least 1");
  require(!config.version.empty(), "version must not be empty");
  require(config.busy_timeout_ms >= 0, "busy_timeout_ms must not be negative");
  require(config.max_connections >= 1 && config.max_connections_per_address >= 1,
          "max_connections and max_connections_per_address must be at least 1");
  require(config.frame_deadline_seconds >= 1, "frame_deadline_seconds must be at least 1");
  require(config.log_lines_per_minute >= 1 && config.session_log_lines_per_minute >= 1,
          "log_lines_per_minute and session_log_lines_per_minute must be at least 1");
  // Comparing the two empty() results accepts both set or both missing, and rejects one without
  // the other. The two TLS checks below rely on this and test only the certificate.
  require(config.tls_certificate.empty() == config.tls_private_key.empty(),
          "tls_certificate and tls_private_key go together");
  require(config.tls != TlsMode::On || !config.tls_certificate.empty(),
          "tls \"on\" needs tls_certificate and tls_private_key");
  require(config.tls != TlsMode::Auto || is_loopback_host(config.host) || !config.tls_certificate.empty(),
          "a listen address that is not loopback needs tls_certificate and tls_private_key (or tls \"off\" for "
          "peers that speak only plain TCP)");
}

}  // namespace gostop::server
