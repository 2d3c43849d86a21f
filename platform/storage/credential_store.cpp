/*
 * Keeps named secrets in a map that mirrors a JSON file with owner-only access. Construction
 * prepares the folder, tightens the file's mode and then loads it; later changes update the map
 * first and rewrite the whole file through save_json_object. Lookups are answered from memory.
 */
#include "platform/storage/credential_store.h"

#include <sys/stat.h>

#include <utility>

#include "platform/storage/atomic_file.h"
#include "platform/storage/json_file.h"

namespace gostop::platform {
namespace {

constexpr mode_t kSecretFileMode = 0600;

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path file) : CredentialStore(std::move(file), ErrorHandler{}) {}

CredentialStore::CredentialStore(std::filesystem::path file, ErrorHandler on_error)
    : file_(std::move(file)), on_error_(std::move(on_error)) {
  if (auto error = create_private_directories(file_.parent_path())) report(*error);
  load();
}

void CredentialStore::load() {
  // A secret file that others can read (copied in, or its mode changed by hand) is closed up first.
  struct stat st {};
  // The mask 077 picks the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0.
  // This comes before loading because a damaged file is renamed to ".bad" and keeps its mode.
  if (::stat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    if (::chmod(file_.c_str(), kSecretFileMode) != 0) report("cannot restrict the mode of " + file_.string());
  }
  // Rejecting non-strings here is what lets the get<std::string> below run without a type error.
  auto accept = [](const nlohmann::json& v) { return v.is_string(); };
  nlohmann::json object = load_json_object(file_, accept, on_error_);
  for (const auto& item : object.items()) secrets_[item.key()] = item.value().get<std::string>();
}

std::optional<std::string> CredentialStore::get(const std::string& name) const {
  auto it = secrets_.find(name);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

void CredentialStore::set(const std::string& name, const std::string& secret) {
  // Checked before the map changes, since one invalid string in it would make the JSON dump throw
  // on later saves.
  if (!is_valid_utf8(name) || !is_valid_utf8(secret)) {
    report("refused a credential that is not valid UTF-8");
    return;
  }
  auto it = secrets_.find(name);
  if (it != secrets_.end() && it->second == secret) return;
  secrets_[name] = secret;
  save();
}

void CredentialStore::remove(const std::string& name) {
  if (secrets_.erase(name) != 0) save();
}

void CredentialStore::report(const std::string& text) const {
  if (on_error_) on_error_(text);
}

void CredentialStore::save() const {
  if (file_.empty()) return;
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, secret] : secrets_) object[name] = secret;
  save_json_object(file_, object, kSecretFileMode, on_error_);
}

}  // namespace gostop::platform
