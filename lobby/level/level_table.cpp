/*
 * Turns money into a level title and a title into its badge by scanning one ordered table from the
 * lowest row up, and maps the rank texts "1" to "3" to their own titles and negative grade values.
 * These are plain lookups that keep no state between calls.
 */
#include "lobby/level/level_table.h"

#include <array>
#include <utility>

namespace gostop::lobby {

namespace {

struct Level {
  std::int64_t below;  // 0: no bound
  const char* title;
  const char* badge;
};

// The bounds have to rise from row to row because LevelSetting stops at the first match; the row
// with 0 accepts whatever is left, so it must stay last.
constexpr std::array<Level, 12> kLevels = {{
    {100'000, "입문", "등급1"},
    {1'000'000, "견습", "등급2"},
    {5'000'000, "하수", "등급3"},
    {10'000'000, "중수", "등급4"},
    {50'000'000, "고수", "등급5"},
    {100'000'000, "선수", "등급6"},
    {1'000'000'000, "달인", "등급7"},
    {10'000'000'000, "명인", "등급8"},
    {100'000'000'000, "대가", "등급9"},
    {1'000'000'000'000, "영웅", "등급10"},
    {100'000'000'000'000, "지존", "등급11"},
    {0, "전설", "등급12"},
}};

}  // namespace

std::vector<LevelRow> level_rows() {
  std::vector<LevelRow> rows;
  std::int64_t from = 0;
  for (const Level& level : kLevels) {
    rows.push_back({level.title, level.badge, from});
    // The exclusive bound of one row is the least money of the next: "견습" starts at 100,000.
    from = level.below;
  }
  return rows;
}

std::string LevelSetting(std::int64_t money) {
  for (const Level& level : kLevels) {
    if (level.below == 0 || money < level.below) return level.title;
  }
  return kLevels.back().title;
}

std::optional<std::string> level_badge(std::string_view title) {
  for (const Level& level : kLevels) {
    if (title == level.title) return std::string(level.badge);
  }
  return std::nullopt;
}

std::optional<std::string> rank_title(std::string_view rank) {
  if (rank == "1") return std::string("패왕");
  if (rank == "2") return std::string("소패왕");
  if (rank == "3") return std::string("제왕");
  return std::nullopt;
}

std::optional<std::int64_t> rank_grade_value(std::string_view rank) {
  if (rank == "1") return -3;
  if (rank == "2") return -2;
  if (rank == "3") return -1;
  return std::nullopt;
}

}  // namespace gostop::lobby
