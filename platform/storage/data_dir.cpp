/*
 * Chooses the data folder from an override, the environment or the user database, and creates it
 * on request. find_data_dir makes the choice without touching the disk's contents; open_data_dir
 * adds the creation and turns failures into a message. The environment is reached through a
 * passed-in lookup, so callers can substitute their own.
 */
#include "platform/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/storage/atomic_file.h"

namespace gostop::platform {
namespace {

constexpr const char* kAppFolder = "gostop";

std::optional<std::string> home_from_user_database() {
  // sysconf gives -1 when the system states no limit, so a fixed size stands in.
  long size_hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size_hint > 0 ? static_cast<std::size_t>(size_hint) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry yields return value 0 with `found` null, so both are tested.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  if (found->pw_dir == nullptr || found->pw_dir[0] == '\0') return std::nullopt;
  // The text lives in `buffer`, which dies with this call, so it is copied out.
  return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> process_environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> find_data_dir(const std::optional<std::filesystem::path>& override_dir,
                                                   const EnvironmentLookup& env) {
  // The override is the data folder itself; no app folder is appended to it.
  if (override_dir && !override_dir->empty()) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(*override_dir, ec);
    // If the current folder cannot be determined, the path is used as it was given.
    return ec ? *override_dir : absolute;
  }
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / kAppFolder;
  }
  std::optional<std::string> home = env("HOME");
  // An empty HOME counts as unset; otherwise the result would be the relative path
  // ".local/share/gostop".
  if (!home || home->empty()) home = home_from_user_database();
  if (!home) return std::nullopt;
  return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
}

DataDir open_data_dir(const std::optional<std::filesystem::path>& override_dir, const EnvironmentLookup& env) {
  DataDir result;
  std::optional<std::filesystem::path> dir = find_data_dir(override_dir, env);
  if (!dir) {
    result.error = "no data folder: neither XDG_DATA_HOME nor a home folder is known; give --data-dir DIR";
    return result;
  }
  if (auto error = create_private_directories(*dir)) {
    result.error = *error;
    return result;
  }
  // Set last, after the folder is known to exist, because ok() judges success by a non-empty path.
  result.path = *dir;
  return result;
}

std::filesystem::path settings_file(const std::filesystem::path& data_dir) { return data_dir / "settings.json"; }

std::filesystem::path credentials_file(const std::filesystem::path& data_dir) {
  return data_dir / "credentials.json";
}

}  // namespace gostop::platform
