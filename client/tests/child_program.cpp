/*
 * Starts a program from the build's folder and keeps the first line it prints, from which a test
 * can read the port it listens on. The constructor blocks until that line arrives, the output ends
 * or 20 seconds pass; the destructor stops the program and waits for it.
 */
#include "client/tests/child_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace gostop::client::testing {

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> argv_text = {std::string(GOSTOP_BIN_DIR) + "/" + program};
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
    // Reached only when execv fails; _exit skips the clean-up copied from the parent.
    _exit(127);
  }
  // Without closing this copy, the parent would never see the end of output when the child exits.
  close(out[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    // Waiting in slices of 200 ms lets the loop check the deadline even when the child stays
    // silent.
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  first_line_ = text.substr(0, text.find('\n'));
}

ChildProgram::~ChildProgram() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

int ChildProgram::port_after(const std::string& label) const {
  const auto at = first_line_.find(label);
  if (at == std::string::npos) return 0;
  // Searching from the label's last character lets a label include the colon: "tcp:" in "tcp:80"
  // gives 80.
  const auto colon = first_line_.find(':', at + label.size() - 1);
  if (colon == std::string::npos) return 0;
  std::size_t end = colon + 1;
  while (end < first_line_.size() && first_line_[end] >= '0' && first_line_[end] <= '9') ++end;
  return end > colon + 1 ? std::stoi(first_line_.substr(colon + 1, end - colon - 1)) : 0;
}

}  // namespace gostop::client::testing
