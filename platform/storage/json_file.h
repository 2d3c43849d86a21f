// Loading and saving a store's entries as one flat JSON object in a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gostop::platform {

// Receives a description of a storage failure (a path and a system error; never a stored value).
using StorageErrorHandler = std::function<void(const std::string&)>;

// Reads `file` as a JSON object and passes it to `accept`, which returns false when an entry is not
// of a kind the store holds. A missing file gives an empty object. A file that is not JSON, not an
// object, rejected by `accept` or unreadable is damaged: it is moved aside to "<file>.bad", the error
// is reported and an empty object is returned.
nlohmann::json load_json_object(const std::filesystem::path& file,
                                const std::function<bool(const nlohmann::json&)>& accept,
                                const StorageErrorHandler& on_error);

// Writes `object` to `file` atomically with the given mode. Returns false after reporting a failure.
bool save_json_object(const std::filesystem::path& file, const nlohmann::json& object, mode_t mode,
                      const StorageErrorHandler& on_error);

// Whether `text` is valid UTF-8 (JSON files can hold nothing else).
bool is_valid_utf8(const std::string& text);

}  // namespace gostop::platform
