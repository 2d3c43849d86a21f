// A program run as a child process for as long as a test needs it. Its standard output goes to a
// file, never to a pipe, so a child that keeps printing after the line a test waits for can never
// die of a write into a closed pipe; the test reads the file as often as it likes, also to report
// a failure. The child is always stopped and reaped, also when the test fails or throws, and it is
// killed when the thread that started it ends: start it from the thread that runs the test.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gostop::testing {

struct ChildSetup {
  std::vector<std::string> args{};
  // "NAME=value" entries the child gets on top of (or in place of) this process's environment.
  std::vector<std::string> env{};
  // The file that receives the child's standard output; empty: a temporary file, removed with the
  // ChildProgram.
  std::filesystem::path output{};
  // Standard error to the same file; otherwise it stays this process's, where a test run shows it.
  bool merge_stderr = false;
  // Above 0: the most file descriptors the child may hold open (its RLIMIT_NOFILE).
  int open_files_limit = 0;
};

// Seconds a stopped child gets to end on SIGTERM before it is sent SIGKILL.
inline constexpr double kStopGraceSeconds = 10;

class ChildProgram {
 public:
  ChildProgram(const std::filesystem::path& program, ChildSetup setup);
  // Stops the child (SIGTERM, then SIGKILL after the grace time) if it still runs.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Whether the child has ended; an ended child is reaped and its exit status kept.
  bool ended();
  // Waits up to `seconds` for the child to end: its exit status (below), or -1 while it still runs.
  int wait(double seconds);
  // Sends `signal`, waits up to `grace_seconds` for the end, then sends SIGKILL and waits for that.
  // Returns the exit status: the exit code, or 128 + the signal that ended the child; -1 when it
  // never started. A child that has already ended just gives its status.
  int stop(int signal, double grace_seconds = kStopGraceSeconds);

  // Waits up to `seconds` for a line of the output holding `text`: that line, or empty when none
  // came in time or the child ended without printing one.
  std::string wait_for_line(const std::string& text, double seconds);
  std::vector<std::string> lines() const;
  // The last `count` lines of the output, one a line, for failure reports.
  std::string tail(std::size_t count) const;
  const std::filesystem::path& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::filesystem::path output_;
  bool remove_output_ = false;
};

// GOSTOP_BIN_DIR/<name>: one of the programs this build makes.
std::filesystem::path our_program(const std::string& name);

}  // namespace gostop::testing
