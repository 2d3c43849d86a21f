/*
 * Parses a text with nlohmann::json and flattens its top-level object into a map of texts,
 * refusing the whole object when one value does not fit.
 */
#include "platform/http/flat_json.h"

#include <nlohmann/json.hpp>

namespace gostop::platform {

std::optional<FlatJson> read_flat_json(std::string_view text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  FlatJson out;
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_string()) {
      out.emplace(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // dump() gives the JSON spelling, so 5 becomes "5" and true becomes "true"; afterwards the
      // number 5 and the text "5" look the same.
      out.emplace(key, value.dump());
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string flat_value(const FlatJson& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? std::string() : it->second;
}

}  // namespace gostop::platform
