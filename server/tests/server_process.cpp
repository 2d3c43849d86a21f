/*
 * Starts the server program as a child with its standard output on a pipe, and takes both port
 * numbers from the first line it prints. A failed start leaves the ports at 0, which is what
 * started() looks at. The destructor kills a child that stop has not already ended and reaped.
 */
#include "server/tests/server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>

namespace gostop::server::testing {

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> argv_text = {std::string(GOSTOP_BIN_DIR) + "/gostop-server", "--log-level", "warn"};
  // The defaults are added only when the caller has not passed the flag, so no port option is
  // given twice.
  auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  if (!has("--port")) argv_text.insert(argv_text.end(), {"--port", "0"});
  if (!has("--gateway-port")) argv_text.insert(argv_text.end(), {"--gateway-port", "0"});
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's copy of the write end closed, a child that exits early ends the read with 0
  // instead of leaving the loop to wait out its 20 seconds.
  close(out[1]);
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  std::smatch match;
  if (std::regex_search(line, match, std::regex("gateway [^:]+:(\\d+), main [^:]+:(\\d+)"))) {
    gateway_port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
    port_ = static_cast<std::uint16_t>(std::stoi(match[2]));
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop(SIGKILL);
}

int ServerProcess::stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Forgetting the pid makes a second stop, or the destructor, do nothing rather than signal a
  // reaped process.
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace gostop::server::testing
