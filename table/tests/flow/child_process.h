// One of our programs run from GOSTOP_BIN_DIR as a child process, its standard output going to a
// file that the test reads.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gostop::table::flow::testing {

class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args, std::filesystem::path out);
  // Ends the child (SIGTERM) if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits up to `seconds` for the child to end; its exit code, or -1 when it still runs.
  int wait(double seconds);
  // Waits up to `seconds` for a line of the output holding `text`; that line, or empty.
  std::string wait_for_line(const std::string& text, double seconds) const;
  std::vector<std::string> lines() const;

 private:
  pid_t pid_ = -1;
  int exit_code_ = -1;
  std::filesystem::path out_;
};

// The number after the last ":" that follows `label` in `line` (a port), or 0.
int port_after(const std::string& line, const std::string& label);

}  // namespace gostop::table::flow::testing
