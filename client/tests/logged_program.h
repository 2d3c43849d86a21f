// One of our programs run from GOSTOP_BIN_DIR as a child process for as long as a test needs it, its
// standard output and error going to a file the test reads (a program that keeps printing, such as
// the bot with its result lines or the server with its log, never writes into a closed pipe).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gostop::client::testing {

class LoggedProgram {
 public:
  LoggedProgram(const std::string& program, const std::vector<std::string>& args, std::filesystem::path out);
  // Ends the child (SIGTERM, then waits for it) if it still runs.
  ~LoggedProgram();
  LoggedProgram(const LoggedProgram&) = delete;
  LoggedProgram& operator=(const LoggedProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Whether the child has ended (its exit code is then kept).
  bool ended();
  // Waits up to `seconds` for a line of the output holding `text`; that line, or empty.
  std::string wait_for_line(const std::string& text, double seconds) const;
  std::vector<std::string> lines() const;
  // The last `count` lines of the output, one a line, for failure reports.
  std::string tail(std::size_t count) const;
  const std::filesystem::path& output() const { return out_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  std::filesystem::path out_;
};

// The number after the ":" that follows `label` in `line` (a port), or 0.
int port_in(const std::string& line, const std::string& label);

}  // namespace gostop::client::testing
