/*
 * Turns a file into a JSON object and back for the stores. Loading answers with an object in every
 * case: content that cannot be used is moved aside and reported through set_aside, and an empty
 * object takes its place. Saving serializes first and leaves the replacement of the file to
 * write_file_atomically.
 */
#include "platform/storage/json_file.h"

#include "platform/storage/atomic_file.h"

namespace gostop::platform {
namespace {

void report(const StorageErrorHandler& on_error, const std::string& text) {
  if (on_error) on_error(text);
}

void set_aside(const std::filesystem::path& file, const std::string& why, const StorageErrorHandler& on_error) {
  std::string error;
  // Both outcomes are reported, and the caller starts empty even if the move failed and the file
  // is still in place.
  if (auto bad = keep_aside_as_bad(file, &error)) {
    report(on_error, file.string() + " is damaged (" + why + "); kept as " + bad->string() + ", starting empty");
  } else {
    report(on_error, file.string() + " is damaged (" + why + "); " + error + "; starting empty");
  }
}

}  // namespace

nlohmann::json load_json_object(const std::filesystem::path& file,
                                const std::function<bool(const nlohmann::json&)>& accept,
                                const StorageErrorHandler& on_error) {
  FileContent content = read_whole_file(file);
  switch (content.status) {
    // Normal for a first start, so nothing is reported.
    case FileContent::Status::missing:
      return nlohmann::json::object();
    case FileContent::Status::unreadable:
      set_aside(file, content.error, on_error);
      return nlohmann::json::object();
    case FileContent::Status::ok:
      break;
  }
  // With exceptions off, bad input yields a discarded value, which is tested next.
  nlohmann::json parsed = nlohmann::json::parse(content.bytes, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    set_aside(file, "not JSON", on_error);
    return nlohmann::json::object();
  }
  if (!parsed.is_object()) {
    set_aside(file, "not a JSON object", on_error);
    return nlohmann::json::object();
  }
  // One rejected entry discards the whole file, including the entries that were acceptable.
  for (const auto& item : parsed.items()) {
    if (!accept(item.value())) {
      set_aside(file, "entry \"" + item.key() + "\" is of an unknown kind", on_error);
      return nlohmann::json::object();
    }
  }
  return parsed;
}

bool save_json_object(const std::filesystem::path& file, const nlohmann::json& object, mode_t mode,
                      const StorageErrorHandler& on_error) {
  // dump throws on strings that are not valid UTF-8, so callers need to screen keys and values
  // with is_valid_utf8 first.
  std::string text = object.dump(2) + "\n";
  if (auto error = write_file_atomically(file, text, mode)) {
    report(on_error, *error);
    return false;
  }
  return true;
}

// Asks the JSON serializer itself, so the answer agrees with what save_json_object can write.
bool is_valid_utf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace gostop::platform
