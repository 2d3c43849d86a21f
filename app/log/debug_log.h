// The client's debug lines ("Req Main = 1000001", "Rec = 100000", ...), one a line, without levels.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::app {

// Writes each line to a file (the program's --log FILE) and/or keeps it in memory for tests. Lines may
// come from the connection's own thread, so writes are serialised. Callers never pass secrets here
// (passwords, keys, digests); the log is a plain file.
class DebugLog {
 public:
  DebugLog() = default;
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Appends to `file` from now on (created when missing). Throws std::runtime_error naming the file
  // when it cannot be opened.
  void open_file(const std::filesystem::path& file);
  // Keeps every line from now on in memory (off by default, so a long run does not grow).
  void keep_in_memory(bool keep);

  void line(std::string_view text);

  // The lines kept in memory, oldest first.
  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;
  void clear_memory();

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  mutable std::mutex mutex_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool keep_ = false;
  std::vector<std::string> memory_;
};

}  // namespace gostop::app
