/*
 * Keeps integers and texts in a map that mirrors one JSON file. Construction creates the folder
 * and loads the entries; the setters funnel into put, which changes the map and then saves the
 * whole of it. Text is checked for UTF-8 before it enters the map, because serializing it later
 * would otherwise throw.
 */
#include "platform/storage/key_value_store.h"

#include <limits>
#include <utility>

#include "platform/storage/atomic_file.h"
#include "platform/storage/json_file.h"

namespace gostop::platform {
namespace {

constexpr mode_t kStoreFileMode = 0644;

// Gives a value when the JSON number is an integer that fits 32 bits. 2147483647 passes,
// 2147483648 does not, and 5.0 is refused because it is parsed as a floating-point number.
std::optional<std::int32_t> as_int32(const nlohmann::json& value) {
  // Tested before is_number_integer, which is true for unsigned numbers as well. Read as signed,
  // 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
  }
  return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : KeyValueStore(std::move(file), ErrorHandler{}) {}

KeyValueStore::KeyValueStore(std::filesystem::path file, ErrorHandler on_error)
    : file_(std::move(file)), on_error_(std::move(on_error)) {
  if (auto error = create_private_directories(file_.parent_path())) report(*error);
  load();
}

void KeyValueStore::load() {
  // Uses the same conversion as the loop below, so the dereference of as_int32 there cannot meet
  // an empty optional.
  auto accept = [](const nlohmann::json& v) { return v.is_string() || as_int32(v).has_value(); };
  nlohmann::json object = load_json_object(file_, accept, on_error_);
  for (const auto& item : object.items()) {
    if (item.value().is_string()) {
      entries_[item.key()] = item.value().get<std::string>();
    } else {
      entries_[item.key()] = *as_int32(item.value());
    }
  }
}

bool KeyValueStore::has(const std::string& key) const { return entries_.count(key) != 0; }

std::optional<std::int32_t> KeyValueStore::get_int(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // get_if gives null when the entry holds the other type, so a text is not converted to a number.
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> KeyValueStore::get_string(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

void KeyValueStore::set_int(const std::string& key, std::int32_t value) { put(key, value); }

void KeyValueStore::set_string(const std::string& key, const std::string& value) {
  if (!is_valid_utf8(value)) {
    // The key goes into the message, so an invalid one is replaced by "?" to keep the report valid
    // UTF-8.
    report("refused the text for \"" + (is_valid_utf8(key) ? key : std::string("?")) + "\": not valid UTF-8");
    return;
  }
  put(key, value);
}

void KeyValueStore::put(const std::string& key, Value value) {
  if (!is_valid_utf8(key)) {
    report("refused a key that is not valid UTF-8");
    return;
  }
  auto it = entries_.find(key);
  // Skips the disk write when nothing changes. Variants compare by type as well as value, so
  // replacing the integer 5 with the text "5" still counts as a change.
  if (it != entries_.end() && it->second == value) return;
  entries_[key] = std::move(value);
  save();
}

void KeyValueStore::remove(const std::string& key) {
  // erase returns 0 for an absent key, and then the file is left alone.
  if (entries_.erase(key) != 0) save();
}

void KeyValueStore::report(const std::string& text) const {
  if (on_error_) on_error_(text);
}

void KeyValueStore::save() const {
  if (file_.empty()) return;
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    // Assigns the alternative actually held, so integers are written as JSON numbers and texts as
    // JSON strings, which load tells apart again.
    std::visit([&](const auto& v) { object[key] = v; }, value);
  }
  save_json_object(file_, object, kStoreFileMode, on_error_);
}

}  // namespace gostop::platform
