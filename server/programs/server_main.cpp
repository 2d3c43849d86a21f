// gostop-server: the gateway and the main game server in one process.
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include "server/server.h"

// Builds the server's configuration in layers, runs the server and keeps the main thread waiting
// until a signal asks it to stop. Defaults come first, then the JSON file, then the command-line
// options that were really given. Each option variable therefore starts at a value meaning "not
// given", and only the others are copied over the configuration. A configuration file that cannot
// be loaded ends with status 2, a failure while the server is built, started or run with 1.
int main(int argc, char** argv) {
  using gostop::server::ServerConfig;
  CLI::App app{"Go-Stop game server: the gateway and the main server"};
  std::string config_file;
  std::string host, public_host, db, verify_url, log_level, adult_check, hash_cost, tls, tls_certificate,
      tls_private_key, catalogue, store_key;
  // -1 marks a port as not given. It cannot clash with a real choice, because the range check
  // admits 0 to 65535 and 0 still counts as given.
  int gateway_port = -1;
  int port = -1;
  int admin_port = -1;
  long long seed = -1;
  // Optional instead of a -1 marker, since a negative offset is a legitimate value that moves the
  // clock back.
  std::optional<long long> clock_offset;
  app.add_option("--config", config_file, "JSON configuration file")->check(CLI::ExistingFile);
  app.add_option("--gateway-port", gateway_port, "gateway port (default 16008)")->check(CLI::Range(0, 65535));
  app.add_option("--port", port, "main server port (default 16010)")->check(CLI::Range(0, 65535));
  app.add_option("--admin-port", admin_port, "admin endpoint port on 127.0.0.1 (default 16012; on only with admin_token)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--host", host, "listen address (default 127.0.0.1)");
  app.add_option("--public-host", public_host, "address the gateway hands out (default: the listen address)");
  app.add_option("--db", db, "SQLite database file (default: under the user's data directory)");
  app.add_option("--adult-check", adult_check, "on, or off to trust every account as adult (development only)")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--verify-url", verify_url, "base URL of the identity-verification service");
  app.add_option("--catalogue", catalogue, "the shop's catalogue file (default: assets/shop/catalogue.json)");
  app.add_option("--store-public-key", store_key, "the store's Ed25519 public key in hexadecimal (gostop-store prints it)");
  app.add_option("--clock-offset", clock_offset, "tests only: seconds added to the system clock (moves the day)");
  app.add_option("--seed", seed, "tests only: deal and pick from a generator seeded with N")->check(CLI::NonNegativeNumber);
  app.add_option("--log-level", log_level, "trace, debug, info, warn, error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
  app.add_option("--hash-cost", hash_cost, "interactive (default), or minimum for tests only")
      ->check(CLI::IsMember({"interactive", "minimum"}));
  app.add_option("--tls", tls, "auto (default: TLS for every peer not on loopback), on (every peer), off (plain TCP)")
      ->check(CLI::IsMember({"auto", "on", "off"}));
  app.add_option("--tls-certificate", tls_certificate, "PEM file of the server's certificate chain")
      ->check(CLI::ExistingFile);
  app.add_option("--tls-private-key", tls_private_key, "PEM file of the certificate's private key")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  ServerConfig config;
  try {
    // Must run before the overrides below; loaded after them, the file would undo the command
    // line.
    if (!config_file.empty()) gostop::server::load_config_file(config, config_file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gostop-server: %s\n", e.what());
    return 2;
  }
  // If the file sets port 17000, --port 18000 gives 18000, and leaving the option out keeps 17000.
  // The casts lose nothing, as the range checks keep every given port within 16 bits.
  if (gateway_port >= 0) config.gateway_port = static_cast<std::uint16_t>(gateway_port);
  if (port >= 0) config.port = static_cast<std::uint16_t>(port);
  if (admin_port >= 0) config.admin_port = static_cast<std::uint16_t>(admin_port);
  if (!host.empty()) config.host = host;
  if (!public_host.empty()) config.public_host = public_host;
  if (!db.empty()) config.db_path = db;
  if (!adult_check.empty()) config.adult_check = adult_check == "on";
  if (!verify_url.empty()) config.verify_url = verify_url;
  if (!catalogue.empty()) config.catalogue_path = catalogue;
  if (!store_key.empty()) config.store_public_key = store_key;
  if (seed >= 0) config.seed = seed;
  if (clock_offset) config.clock_offset_seconds = *clock_offset;
  if (!log_level.empty()) config.log_level = log_level;
  // Two separate tests instead of an if and else, so that with no --hash-cost the file's or the
  // default cost stays.
  if (hash_cost == "minimum") config.hash_cost = gostop::server::HashCost::Minimum;
  if (hash_cost == "interactive") config.hash_cost = gostop::server::HashCost::Interactive;
  if (!tls.empty()) config.tls = gostop::server::parse_tls_mode(tls);
  if (!tls_certificate.empty()) config.tls_certificate = tls_certificate;
  if (!tls_private_key.empty()) config.tls_private_key = tls_private_key;

  try {
    gostop::server::Server server(config);
    server.start();
    // Before the ports line, which tells a supervisor the server is ready.
    if (server.admin_port() != 0) std::printf("gostop-server: admin 127.0.0.1:%u\n", server.admin_port());
    // The ports are asked of the running server, not taken from the options, so the line can only
    // be printed after start().
    std::printf("gostop-server: gateway %s:%u, main %s:%u\n", server.config().host.c_str(), server.gateway_port(),
                server.config().host.c_str(), server.port());
    // Output to a pipe is normally held in a buffer; without the flush a supervisor might not see
    // the ready line until the process ends.
    std::fflush(stdout);

    // Wait for SIGINT or SIGTERM on a small context of our own, then stop the server cleanly.
    asio::io_context signals_io;
    asio::signal_set signals(signals_io, SIGINT, SIGTERM);
    // The wait is armed once and not renewed. It is the only work on this context, so run() below
    // blocks until the first signal and returns after this handler.
    signals.async_wait([&](std::error_code, int signal) {
      server.log().info("signal {} received; stopping", signal);
    });
    signals_io.run();
    // Called here on the main thread, not in the signal handler, and while the server object is
    // still alive.
    server.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gostop-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
