// The protected credential store: secrets (the saved password) live here and never in the plain store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gostop::platform {

// On desktop there is no keyring we can rely on, so secrets go to a file readable by the user only
// (mode 0600, in a folder of mode 0700), apart from the plain settings file. Values are never logged.
class CredentialStore {
 public:
  CredentialStore() = default;  // in memory (tests)
  explicit CredentialStore(std::filesystem::path file);

  std::optional<std::string> get(const std::string& name) const;
  void set(const std::string& name, const std::string& secret);
  void remove(const std::string& name);

 private:
  std::filesystem::path file_;
};

}  // namespace gostop::platform
