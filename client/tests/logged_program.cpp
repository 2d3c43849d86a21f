/*
 * Starts a program as a child process with its output sent to a file, and lets a test follow it by
 * reading that file again on each call. The constructor forks and redirects; lines() reads the
 * whole file, and tail() and wait_for_line() build on it. Both ended() and the destructor collect
 * the child with waitpid, and ended_ remembers that this has happened, so it is collected once.
 */
#include "client/tests/logged_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace gostop::client::testing {

LoggedProgram::LoggedProgram(const std::string& program, const std::vector<std::string>& args,
                             std::filesystem::path out)
    : out_(std::move(out)) {
  std::vector<std::string> argv_text = {std::string(GOSTOP_BIN_DIR) + "/" + program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // Everything the child needs is prepared before the fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  // The pointers lead into argv_text, which must not change from here until execv.
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string path = out_.string();
  pid_ = fork();
  // If fork fails, pid_ is -1: started() is then false, ended() true, and the destructor does
  // nothing.
  if (pid_ == 0) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      close(fd);
    }
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit leaves without flushing the stdio buffers copied from the
    // parent or running its exit handlers.
    _exit(127);
  }
}

LoggedProgram::~LoggedProgram() {
  // A child already collected must not be signalled, as the system may have given its pid to
  // another process.
  if (pid_ <= 0 || ended()) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

bool LoggedProgram::ended() {
  if (pid_ <= 0 || ended_) return true;
  int status = 0;
  // Does not block. After this succeeds a further waitpid would fail, hence the flag.
  if (waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
  return ended_;
}

std::vector<std::string> LoggedProgram::lines() const {
  std::vector<std::string> out;
  std::ifstream in(out_);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string LoggedProgram::tail(std::size_t count) const {
  const std::vector<std::string> all = lines();
  std::string text;
  // With 5 lines and a count of 3 this starts at index 2; the comparison first keeps the unsigned
  // subtraction from wrapping.
  for (std::size_t i = all.size() > count ? all.size() - count : 0; i < all.size(); ++i) text += all[i] + "\n";
  return text;
}

// Reads at least once, even with 0 seconds, then every 50 ms.
std::string LoggedProgram::wait_for_line(const std::string& text, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    for (const std::string& line : lines()) {
      if (line.find(text) != std::string::npos) return line;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

int port_in(const std::string& line, const std::string& label) {
  const auto at = line.find(label);
  if (at == std::string::npos) return 0;
  // Starts at the label's last character, so a label that itself ends in ":" works: "port:" in
  // "port:2001" gives 2001. The digits must follow the colon directly, else the result is 0.
  const auto colon = line.find(':', at + label.size() - 1);
  if (colon == std::string::npos) return 0;
  std::size_t end = colon + 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  return end > colon + 1 ? std::stoi(line.substr(colon + 1, end - colon - 1)) : 0;
}

}  // namespace gostop::client::testing
