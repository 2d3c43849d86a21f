// Runs the real gostop-server program (from GOSTOP_BIN_DIR) as a child process on free ports and reads
// the ports it prints.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gostop::server::testing {

class ServerProcess {
 public:
  // Starts `gostop-server --port 0 --gateway-port 0 <args>`; started() tells whether it printed its ports.
  explicit ServerProcess(const std::vector<std::string>& args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool started() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  std::uint16_t gateway_port() const { return gateway_port_; }
  // Sends the signal and waits for the end; returns the exit status (128 + signal when killed).
  int stop(int signal);

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  std::uint16_t gateway_port_ = 0;
};

}  // namespace gostop::server::testing
