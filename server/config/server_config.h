// Everything an operator can set on the game server: listen addresses, the database, the account and
// lobby rules, and the verification service. Filled from defaults, then a JSON file, then the command
// line (later sources win).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace gostop::server {

// How much work one password hash costs. Production always uses Interactive; Minimum exists so the
// test suite can create many accounts quickly, and the server warns in its log when it is chosen.
enum class HashCost { Interactive, Minimum };

enum class TlsMode { Auto, On, Off };

struct ServerConfig {
  // Listeners. Port 0 asks the system for a free port (tests); the bound port is reported back.
  std::string host = "127.0.0.1";
  std::uint16_t gateway_port = 16008;
  std::uint16_t port = 16010;
  std::string public_host;             // the address the gateway hands out; empty = `host`
  std::string test_group_host;         // gate 2101; empty = the main server itself
  std::uint16_t test_group_port = 0;   // 0 = the main server's port

  std::string db_path;                 // empty = a file under the user's data directory
  int busy_timeout_ms = 5000;          // how long a write waits for another writer before it fails
  std::string log_level = "info";
  std::int64_t seed = -1;              // >= 0: deals and picks from a seeded generator (tests only)
  std::int64_t clock_offset_seconds = 0;  // added to the system clock (tests only: moves the server's day)
  std::string rooms_json;              // the "rooms" object of the file (server/rooms/room_settings_json.h)

  // Accounts.
  std::string version = "108";         // login field 5 must equal this
  int duplicate_login_result = 4;      // 4 (with wallet and phone) or 5
  int max_sessions = 5000;             // logged-in players; more get login result 6
  std::int64_t start_money = 1'000'000;
  HashCost hash_cost = HashCost::Interactive;
  // Login throttle (server/accounts/login_throttle.h): failures past the free ones make the key wait,
  // the wait doubling with each failure up to the longest wait.
  int throttle_failures = 5;           // free failures of one account from one address
  int throttle_address_failures = 20;  // free failures of one address over every account
  int throttle_first_wait_seconds = 2;
  int throttle_max_wait_seconds = 15 * 60;
  int throttle_forget_seconds = 15 * 60;  // a key quiet this long after its wait starts afresh
  int login_address_in_flight = 2;     // login checks of one address at once (one per account always)
  // Registrations (server/accounts/registration_limit.h): accounts created per address and in total
  // within their windows; more get register result 5.
  int register_per_address = 5;
  int register_address_window_seconds = 60 * 60;
  int register_total = 60;
  int register_total_window_seconds = 60;

  // Adult verification.
  bool adult_check = true;             // false trusts every account as adult (development only)
  std::string verify_url = "http://127.0.0.1:5227";
  int verify_timeout_ms = 3000;

  // Lobby services.
  int refills_per_day = 3;
  std::int64_t refill_amount = 10'000;
  int refill_keep_days = 7;            // how long a refill waits in the inventory
  int day_offset_hours = 9;            // the refill day turns at midnight of this offset from UTC
  std::int64_t attendance_reward = 100'000;  // game money of each of the 28 calendar days
  int list_chunk = 20;                 // records per list reply before the closing message

  // The shop.
  std::string catalogue_path;          // the catalogue file; empty = assets/shop/catalogue.json of the build
  std::string store_public_key;        // the store's Ed25519 public key (64 hex digits); empty = receipts refused

  // Work off the I/O thread.
  int io_threads = 1;
  int db_threads = 2;
  int hash_threads = 2;                // concurrent password hashes (each takes 64 MiB at full cost)
  int remote_threads = 2;              // concurrent calls to the verification service
  std::size_t max_pending_jobs = 4096; // queued jobs beyond this are refused with a busy answer

  // Connections (both listeners together). A connection over a cap is closed as soon as it is accepted.
  int max_connections = 10000;
  int max_connections_per_address = 64;  // one address: a household behind one router, a test on loopback
  int frame_deadline_seconds = 15;       // a frame (or the TLS handshake) must be whole this long after its first byte
  // Log lines below error: at most this many a minute for the whole server and for one connection; the
  // rest are counted and reported as "N lines suppressed".
  int log_lines_per_minute = 600;
  int session_log_lines_per_minute = 20;

  // TLS on both listeners. Auto: a peer on a loopback address may speak plain TCP or TLS, any other
  // peer must speak TLS (and a listen address that is not loopback needs the certificate and key). On:
  // every peer must speak TLS. Off: plain TCP only, for peers that speak nothing else.
  TlsMode tls = TlsMode::Auto;
  std::string tls_certificate;         // PEM file: the server's certificate, then any intermediates
  std::string tls_private_key;         // PEM file of its private key

  // The operator's admin endpoint (gostop-admin): HTTP on 127.0.0.1 only, each request carrying this
  // token. An empty token turns the endpoint off. The token is never logged.
  std::uint16_t admin_port = 16012;    // 0 picks a free port (tests)
  std::string admin_token;
};

inline constexpr std::size_t kAdminTokenMinLength = 16;

// "auto", "on" or "off"; throws std::runtime_error otherwise.
TlsMode parse_tls_mode(const std::string& text);
// Whether `host` (an address) is a loopback address; false for anything that is not an address.
bool is_loopback_host(const std::string& host);
// Whether the listeners offer TLS at all (a certificate is set and the mode is not off).
bool tls_offered(const ServerConfig& config);

// Reads the keys of a JSON object over `config`. Unknown keys are an error (a typo must not pass
// silently). Throws std::runtime_error with the key's name.
void apply_json(ServerConfig& config, const nlohmann::json& json);
void load_config_file(ServerConfig& config, const std::string& path);

// The default database file: $XDG_DATA_HOME/gostop/server.db, else ~/.local/share/gostop/server.db,
// else ./gostop-server.db. Creates the folder.
std::string default_db_path();

// Checks ranges and combinations; throws std::runtime_error describing the first problem.
void validate(const ServerConfig& config);

}  // namespace gostop::server
