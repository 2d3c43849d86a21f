// The persistent key-value store of integers and texts, kept in one file under the data directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace gostop::platform {

// Entries are integers or texts by name. Every change is written to the file at once (through a
// temporary file and a rename, so a crash never leaves a half-written store). A missing or unreadable
// file reads as an empty store; a damaged file is kept aside as "<file>.bad" and the store starts empty.
class KeyValueStore {
 public:
  // An in-memory store (tests); nothing is written.
  KeyValueStore() = default;
  // A store backed by `file`; its folder is created when missing.
  explicit KeyValueStore(std::filesystem::path file);

  bool has(const std::string& key) const;
  std::optional<std::int32_t> get_int(const std::string& key) const;     // nullopt: absent or a text
  std::optional<std::string> get_string(const std::string& key) const;   // nullopt: absent or an integer
  void set_int(const std::string& key, std::int32_t value);
  void set_string(const std::string& key, const std::string& value);
  void remove(const std::string& key);

 private:
  void save() const;
  std::filesystem::path file_;
  std::map<std::string, std::variant<std::int32_t, std::string>> entries_;
};

}  // namespace gostop::platform
