// Where the client keeps its settings and credentials on this machine.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gostop::platform {

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> process_environment(const std::string& name);

// The data directory, without creating it: `override_dir` when given and not empty (the --data-dir
// option; made absolute against the current folder), else "$XDG_DATA_HOME/gostop" when that variable
// holds an absolute path (relative values are ignored, as the XDG rules ask), else
// "$HOME/.local/share/gostop", with the home folder taken from the user database when HOME is unset.
// nullopt when no home folder can be found.
std::optional<std::filesystem::path> find_data_dir(const std::optional<std::filesystem::path>& override_dir,
                                                   const EnvironmentLookup& env = process_environment);

// The data directory of find_data_dir, created (mode 0700, with missing parents) when missing.
struct DataDir {
  std::filesystem::path path;  // empty on failure
  std::string error;           // why it failed
  bool ok() const { return !path.empty(); }
};
DataDir open_data_dir(const std::optional<std::filesystem::path>& override_dir,
                      const EnvironmentLookup& env = process_environment);

// The files of the two stores inside a data directory.
std::filesystem::path settings_file(const std::filesystem::path& data_dir);     // "settings.json"
std::filesystem::path credentials_file(const std::filesystem::path& data_dir);  // "credentials.json"

}  // namespace gostop::platform
