// Starts one of our programs from GOSTOP_BIN_DIR as a child process and reads the line it prints
// when it listens.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace gostop::client::testing {

class ChildProgram {
 public:
  // Runs GOSTOP_BIN_DIR/<program> <args> and waits (up to 20 s) for its first line of output.
  ChildProgram(const std::string& program, const std::vector<std::string>& args);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  const std::string& first_line() const { return first_line_; }
  // The number after the last ":" in the first line that follows `label` (e.g. "main 127.0.0.1:").
  int port_after(const std::string& label) const;

 private:
  pid_t pid_ = -1;
  std::string first_line_;
};

}  // namespace gostop::client::testing
