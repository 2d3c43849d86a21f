// The protected credential store: secrets (the saved password) live here and never in the plain store.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace gostop::platform {

// On desktop there is no keyring we can rely on, so secrets go to a file readable by the user only
// (mode 0600, in a folder of mode 0700), apart from the plain settings file. Values are never logged:
// failure reports name the file and the system error only. Writes are atomic like the plain store's;
// a damaged file is kept aside as "<file>.bad" (still mode 0600) and the store starts empty.
class CredentialStore {
 public:
  using ErrorHandler = std::function<void(const std::string&)>;

  CredentialStore() = default;  // in memory (tests)
  explicit CredentialStore(std::filesystem::path file);
  CredentialStore(std::filesystem::path file, ErrorHandler on_error);

  std::optional<std::string> get(const std::string& name) const;
  // Secrets must be valid UTF-8; any other is refused and reported (without its value).
  void set(const std::string& name, const std::string& secret);
  void remove(const std::string& name);

  // The backing file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void report(const std::string& text) const;
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, std::string> secrets_;
  ErrorHandler on_error_;
};

}  // namespace gostop::platform
