// The real gostop-server run as a child process on ports the system picks, with the two ports it
// prints once it listens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/child_program.h"

namespace gostop::testing {

class ServerProgram {
 public:
  // Starts GOSTOP_BIN_DIR/gostop-server with `setup.args`, adding "--port 0", "--gateway-port 0" and
  // "--log-level warn" for whichever of those options the args leave out, and waits up to 20 s for
  // the line naming its ports.
  explicit ServerProgram(ChildSetup setup);
  explicit ServerProgram(std::vector<std::string> args) : ServerProgram(ChildSetup{.args = std::move(args)}) {}

  // Whether the server printed its ports (it listens on both).
  bool started() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  std::uint16_t gateway_port() const { return gateway_port_; }
  // Sends the signal and waits for the end (SIGKILL after the grace time); the exit status, 128 +
  // the signal when one ended the server.
  int stop(int signal) { return program_.stop(signal); }
  ChildProgram& program() { return program_; }

 private:
  ChildProgram program_;
  std::uint16_t port_ = 0;
  std::uint16_t gateway_port_ = 0;
};

}  // namespace gostop::testing
