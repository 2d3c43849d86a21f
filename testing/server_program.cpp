/*
 * Starts the server child with its options completed, then reads both ports from the one line it
 * prints. The ports are stored together or not at all, so a missing or unreadable line leaves both
 * 0 and started() false.
 */
#include "testing/server_program.h"

#include <algorithm>

#include "testing/port_in_line.h"

namespace gostop::testing {
namespace {

constexpr double kReadySeconds = 20;

ChildSetup with_server_defaults(ChildSetup setup) {
  std::vector<std::string>& args = setup.args;
  auto add_unless_given = [&](const char* option, const char* value) {
    // Only an argument equal to the option counts as given; a missing pair goes in front of the
    // caller's arguments.
    if (std::find(args.begin(), args.end(), option) == args.end()) args.insert(args.begin(), {option, value});
  };
  add_unless_given("--log-level", "warn");
  add_unless_given("--gateway-port", "0");
  add_unless_given("--port", "0");
  return setup;
}

}  // namespace

ServerProgram::ServerProgram(ChildSetup setup)
    : program_(our_program("gostop-server"), with_server_defaults(std::move(setup))) {
  // "gostop-server: gateway 127.0.0.1:40001, main 127.0.0.1:40002"
  const std::string line = program_.wait_for_line("gateway ", kReadySeconds);
  const int gateway = port_after(line, "gateway ");
  const int main = port_after(line, ", main ");
  if (gateway > 0 && main > 0) {
    gateway_port_ = static_cast<std::uint16_t>(gateway);
    port_ = static_cast<std::uint16_t>(main);
  }
}

}  // namespace gostop::testing
