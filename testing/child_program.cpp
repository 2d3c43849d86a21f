#include "testing/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace gostop::testing {
namespace {

constexpr auto kPollGap = std::chrono::milliseconds(10);

// The environment of this process with `extra` ("NAME=value") set on top of it.
std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || name_of(x) == name_of(entry);
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// The file's lines; while the child may still be writing, only those its newline has ended.
std::vector<std::string> read_lines(const std::filesystem::path& path, bool complete_only) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    out.push_back(bytes.substr(start, end - start));
  }
  if (!complete_only && start < bytes.size()) out.push_back(bytes.substr(start));
  return out;
}

int exit_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProgram::ChildProgram(const std::filesystem::path& program, ChildSetup setup) : output_(std::move(setup.output)) {
  int fd = -1;
  if (output_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gostop-child-XXXXXX").string();
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return;
    output_ = pattern;
    remove_output_ = true;
  } else {
    fd = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
  }
  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::vector<std::string> argv_text = {program.string()};
  argv_text.insert(argv_text.end(), setup.args.begin(), setup.args.end());
  std::vector<std::string> env_text = child_environment(setup.env);
  const std::vector<char*> argv = pointers_to(argv_text);
  const std::vector<char*> envp = pointers_to(env_text);
  const bool merge_stderr = setup.merge_stderr;
  const int open_files_limit = setup.open_files_limit;
  const pid_t parent = getpid();
  sigset_t no_signals;
  sigemptyset(&no_signals);

  pid_ = fork();
  if (pid_ == 0) {
    // The child is killed when the thread that started it ends, so it goes with this process even
    // when that dies without running its destructors (a crash, a sanitizer's abort); the check
    // covers a parent gone before the call.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // A signal blocked in this thread would otherwise stay blocked in the child and defeat stop().
    sigprocmask(SIG_SETMASK, &no_signals, nullptr);
    dup2(fd, STDOUT_FILENO);
    if (merge_stderr) dup2(fd, STDERR_FILENO);
    if (open_files_limit > 0) {
      const rlimit limit{static_cast<rlim_t>(open_files_limit), static_cast<rlim_t>(open_files_limit)};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fd);
  if (pid_ < 0) pid_ = -1;
}

ChildProgram::~ChildProgram() {
  stop(SIGTERM);
  if (remove_output_) {
    std::error_code ignored;
    std::filesystem::remove(output_, ignored);
  }
}

bool ChildProgram::ended() {
  if (pid_ <= 0 || status_ != -1) return true;
  int status = 0;
  const pid_t got = waitpid(pid_, &status, WNOHANG);
  if (got == pid_) {
    status_ = exit_status(status);
    // A status the decoding cannot name still means the child is gone.
    if (status_ == -1) status_ = 255;
  } else if (got < 0 && errno == ECHILD) {
    status_ = 255;
  }
  return status_ != -1;
}

int ChildProgram::wait(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ended()) {
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kPollGap);
  }
  return pid_ > 0 ? status_ : -1;
}

int ChildProgram::stop(int signal, double grace_seconds) {
  if (pid_ <= 0) return -1;
  if (ended()) return status_;
  kill(pid_, signal);
  if (wait(grace_seconds) != -1) return status_;
  kill(pid_, SIGKILL);
  int status = 0;
  pid_t got = -1;
  do {
    got = waitpid(pid_, &status, 0);
  } while (got < 0 && errno == EINTR);
  status_ = got == pid_ ? exit_status(status) : 255;
  if (status_ == -1) status_ = 255;
  return status_;
}

std::string ChildProgram::wait_for_line(const std::string& text, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Once the child has ended its output is whole, a last line without a newline included.
    const bool whole = ended();
    for (const std::string& line : read_lines(output_, !whole)) {
      if (line.find(text) != std::string::npos) return line;
    }
    if (whole || std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(kPollGap);
  }
}

std::vector<std::string> ChildProgram::lines() const { return read_lines(output_, false); }

std::string ChildProgram::tail(std::size_t count) const {
  const std::vector<std::string> all = lines();
  std::string text;
  for (std::size_t i = all.size() > count ? all.size() - count : 0; i < all.size(); ++i) text += all[i] + "\n";
  return text;
}

std::filesystem::path our_program(const std::string& name) { return std::filesystem::path(GOSTOP_BIN_DIR) / name; }

}  // namespace gostop::testing
