/*
 * Starts a program with fork and execv, sends its standard output to a file and lets the test
 * follow it from there. The output calls read that file again from its start each time, while
 * wait() polls for the end of the child. An exit_code_ of -1 means that the child has not been
 * reaped yet, and both wait() and the destructor rely on it.
 */
#include "table/tests/flow/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace gostop::table::flow::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           std::filesystem::path out)
    : out_(std::move(out)) {
  std::vector<std::string> argv_text = {std::string(GOSTOP_BIN_DIR) + "/" + program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      close(fd);
    }
    // The pointers refer to the strings in argv_text, which must outlive this array; execv needs
    // the closing null.
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit keeps the child from running the exit handlers of the
    // test program it was forked from.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // After wait() has reaped the child its pid may belong to another process, so it must not be
  // signalled.
  if (pid_ <= 0 || exit_code_ != -1) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

int ChildProcess::wait(double seconds) {
  if (pid_ <= 0) return -1;
  if (exit_code_ != -1) return exit_code_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A child ended by a signal has no exit code and is reported as 128.
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      return exit_code_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

std::vector<std::string> ChildProcess::lines() const {
  std::vector<std::string> out;
  std::ifstream in(out_);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string ChildProcess::wait_for_line(const std::string& text, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    for (const std::string& line : lines()) {
      if (line.find(text) != std::string::npos) return line;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

int port_after(const std::string& line, const std::string& label) {
  const auto at = line.find(label);
  if (at == std::string::npos) return 0;
  const auto colon = line.find(':', at + label.size() - 1);
  if (colon == std::string::npos) return 0;
  std::size_t end = colon + 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  return end > colon + 1 ? std::stoi(line.substr(colon + 1, end - colon - 1)) : 0;
}

}  // namespace gostop::table::flow::testing
