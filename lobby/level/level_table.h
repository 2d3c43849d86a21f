// The level titles by money, their badge sprites, and the titles of the three richest players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::lobby {

// LevelSetting: the title of the first row whose bound the amount is below ("입문" below 100,000 ...
// "지존" below 100,000,000,000,000, "전설" above). Negative amounts give "입문".
std::string LevelSetting(std::int64_t money);

// The badge sprite of a level title ("입문" -> "등급1" ... "전설" -> "등급12"); nullopt for a text that is
// not a level title (the rank titles included).
std::optional<std::string> level_badge(std::string_view title);

// One row of the level table as the level table dialog lists it: the title, its badge and the least
// money that holds it.
struct LevelRow {
  std::string title;
  std::string badge;
  std::int64_t from = 0;
};
std::vector<LevelRow> level_rows();

// The rank title of a ranker answer: "1" -> "패왕", "2" -> "소패왕", "3" -> "제왕"; nullopt otherwise.
std::optional<std::string> rank_title(std::string_view rank);

// The grade value the game screen shows for a rank: -3, -2, -1 for ranks 1, 2, 3; nullopt otherwise.
std::optional<std::int64_t> rank_grade_value(std::string_view rank);


}  // namespace gostop::lobby
