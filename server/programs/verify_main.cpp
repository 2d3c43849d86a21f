// gostop-verify: the development stand-in of the identity-verification web service.
#include <csignal>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include "server/verify/verify_standin.h"

int main(int argc, char** argv) {
  CLI::App app{"Stand-in of the identity-verification web service"};
  int port = 5227;
  std::string host = "127.0.0.1";
  std::string mode = "confirm";
  int polls = 1;
  std::string message = "본인인증 요청이 거절되었습니다.";
  app.add_option("--port", port, "port (default 5227)")->check(CLI::Range(0, 65535));
  app.add_option("--host", host, "listen address (default 127.0.0.1)");
  app.add_option("--mode", mode, "default behaviour: confirm, expire, refuse, underage")
      ->check(CLI::IsMember({"confirm", "expire", "refuse", "underage"}));
  app.add_option("--polls", polls, "status polls before the verdict (default 1)")->check(CLI::PositiveNumber);
  app.add_option("--message", message, "text of a refusal");
  CLI11_PARSE(app, argc, argv);

  gostop::server::VerifyBehaviour defaults;
  // Dereferenced without a test because the option check admits only four words; a word added
  // there must also be known to parse_verify_mode.
  defaults.mode = *gostop::server::parse_verify_mode(mode);
  defaults.polls = polls;
  defaults.message = message;
  try {
    gostop::server::VerifyStandIn standin(defaults);
    const int bound = standin.start(host, port);
    // Prints the port start() returned, not the one asked for.
    std::printf("gostop-verify: listening on %s:%d\n", host.c_str(), bound);
    std::fflush(stdout);
    asio::io_context io;
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([](std::error_code, int) {});
    io.run();
    standin.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gostop-verify: %s\n", e.what());
    return 1;
  }
  return 0;
}
