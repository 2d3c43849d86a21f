// The persistent key-value store of integers and texts, kept in one file under the data directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace gostop::platform {

// Entries are integers or texts by name. Every change is written to the file at once (through a
// temporary file and a rename, so a crash never leaves a half-written store). A missing or unreadable
// file reads as an empty store; a damaged file is kept aside as "<file>.bad" and the store starts empty.
//
// An unreadable file is treated like a damaged one (moved aside when possible), so that the next
// write cannot silently replace content nobody could read.
//
// The file is one JSON object: integers as JSON numbers, texts as JSON strings. Keys and texts must be
// valid UTF-8; a change that is not is refused and reported. A failed write is reported and the
// change is kept in memory, so the next successful write carries it.
class KeyValueStore {
 public:
  using ErrorHandler = std::function<void(const std::string&)>;

  // An in-memory store (tests); nothing is written.
  KeyValueStore() = default;
  // A store backed by `file`; its folder is created when missing.
  explicit KeyValueStore(std::filesystem::path file);
  // The same, with a receiver for storage failures (damaged file, failed write, refused text).
  KeyValueStore(std::filesystem::path file, ErrorHandler on_error);

  bool has(const std::string& key) const;
  std::optional<std::int32_t> get_int(const std::string& key) const;     // nullopt: absent or a text
  std::optional<std::string> get_string(const std::string& key) const;   // nullopt: absent or an integer
  void set_int(const std::string& key, std::int32_t value);
  void set_string(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // The backing file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<std::int32_t, std::string>;
  void load();
  void put(const std::string& key, Value value);
  void report(const std::string& text) const;
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> entries_;
  ErrorHandler on_error_;
};

}  // namespace gostop::platform
