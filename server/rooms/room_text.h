// The reply fields the rooms write: an id, and a list of card serials each followed by "|".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/cards.h"

namespace gostop::server {

inline std::string id_text(std::int64_t id) { return std::to_string(id); }

inline std::string serials_text(const std::vector<match::Serial>& cards) {
  std::string out;
  for (match::Serial c : cards) {
    out += std::to_string(c);
    out += '|';
  }
  return out;
}

}  // namespace gostop::server
