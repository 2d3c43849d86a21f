// Whole-file reads and crash-safe whole-file writes for the stores under the data directory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gostop::platform {

// The outcome of reading a whole file.
struct FileContent {
  enum class Status { ok, missing, unreadable };
  Status status = Status::missing;
  std::string bytes;  // the content when `ok`
  std::string error;  // what went wrong when `unreadable`
};

FileContent read_whole_file(const std::filesystem::path& file);

// Replaces `file` with `content` so that a reader (or a crash at any moment) sees either the old
// content or the new one, never a mix: the bytes go to a fresh temporary file in the same folder,
// which is given `mode`, flushed to disk, renamed over `file`, and the folder is flushed too.
// Returns nullopt on success, else a description of the failure (the old file is then untouched).
std::optional<std::string> write_file_atomically(const std::filesystem::path& file, std::string_view content,
                                                 mode_t mode);

// Creates `dir` and every missing parent with mode 0700 (folders that exist are left as they are).
// Returns nullopt on success, else a description of the failure.
std::optional<std::string> create_private_directories(const std::filesystem::path& dir);

// Moves a damaged file aside to "<file>.bad" (replacing an older one) so that it can be looked at
// later and the store can start afresh. Returns the path it was moved to, or nullopt on failure.
std::optional<std::filesystem::path> keep_aside_as_bad(const std::filesystem::path& file, std::string* error);

}  // namespace gostop::platform
