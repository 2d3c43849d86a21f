// A reader of flat JSON objects: one level of keys whose values are texts (numbers and true/false
// are taken as their text).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gostop::platform {

using FlatJson = std::map<std::string, std::string, std::less<>>;

// The object's keys and values; nullopt when the text is not a JSON object or a value is an object,
// an array or null. Never throws.
std::optional<FlatJson> read_flat_json(std::string_view text);

// The value of `key`, or the empty text when it is missing.
std::string flat_value(const FlatJson& object, std::string_view key);

}  // namespace gostop::platform
