// gostop-store: the development stand-in of the platform store. It signs its receipts with the Ed25519
// key in --key (made on the first start when the file is missing) and prints the public key that the
// game server's --store-public-key setting takes.
#include <csignal>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include "server/store/store_standin.h"

#ifndef GOSTOP_ASSET_DIR
#define GOSTOP_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Stand-in of the platform store"};
  int port = 5228;
  std::string host = "127.0.0.1";
  std::string key_path = "gostop-store.key";
  std::string catalogue = std::string(GOSTOP_ASSET_DIR) + "/shop/catalogue.json";
  app.add_option("--port", port, "port (default 5228)")->check(CLI::Range(0, 65535));
  app.add_option("--host", host, "listen address (default 127.0.0.1)");
  app.add_option("--key", key_path, "the signing key file, made when missing (default gostop-store.key)");
  app.add_option("--catalogue", catalogue, "the shop's catalogue file");
  CLI11_PARSE(app, argc, argv);
  try {
    const auto key = gostop::server::load_or_create_store_key(key_path);
    gostop::server::StoreStandIn standin(key, gostop::shop::load_catalogue(catalogue));
    const int bound = standin.start(host, port);
    const auto& pub = standin.public_key();
    std::printf("gostop-store: listening on %s:%d public key %s\n", host.c_str(), bound,
                gostop::server::to_hex(pub.data(), pub.size()).c_str());
    std::fflush(stdout);
    asio::io_context io;
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([](std::error_code, int) {});
    io.run();
    standin.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gostop-store: %s\n", e.what());
    return 1;
  }
  return 0;
}
