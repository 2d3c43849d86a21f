// The level table, rank titles, digit grouping and the rooms' entry rule.
#include <gtest/gtest.h>

#include <limits>

#include "lobby/level/level_table.h"
#include "lobby/rooms/room_info.h"
#include "match/rooms/room_table.h"
#include "text/digit_grouping.h"

namespace gostop::lobby {
namespace {

using text::group_digits;

// Most cases sit on either side of a limit: 99,999 still has the lowest title and 100,000 the
// next. Negative money counts as the lowest level, and the highest has no upper end.
TEST(LevelTable, TitlesAndBadgesAtTheBounds) {
  struct Case {
    std::int64_t money;
    const char* title;
    const char* badge;
  };
  for (const Case& c : {Case{-5, "입문", "등급1"}, Case{99'999, "입문", "등급1"}, Case{100'000, "견습", "등급2"},
                        Case{999'999, "견습", "등급2"}, Case{4'999'999, "하수", "등급3"}, Case{5'000'000, "중수", "등급4"},
                        Case{999'999'999, "달인", "등급7"}, Case{1'000'000'000, "명인", "등급8"},
                        Case{999'999'999'999, "영웅", "등급10"}, Case{1'000'000'000'000, "지존", "등급11"},
                        Case{99'999'999'999'999, "지존", "등급11"}, Case{100'000'000'000'000, "전설", "등급12"},
                        Case{std::numeric_limits<std::int64_t>::max(), "전설", "등급12"}}) {
    EXPECT_EQ(LevelSetting(c.money), c.title) << c.money;
    EXPECT_EQ(level_badge(LevelSetting(c.money)), c.badge) << c.money;
  }
  // This title comes from rank_title, not from the money levels, so it has no badge.
  EXPECT_EQ(level_badge("패왕"), std::nullopt);
}

// Ranks arrive as text and only the first three have a title. Their grade values are negative,
// from -3 for rank 1 to -1 for rank 3.
TEST(LevelTable, RankTitlesAndGradeValues) {
  EXPECT_EQ(rank_title("1"), "패왕");
  EXPECT_EQ(rank_title("2"), "소패왕");
  EXPECT_EQ(rank_title("3"), "제왕");
  EXPECT_EQ(rank_title("4"), std::nullopt);
  EXPECT_EQ(rank_title(""), std::nullopt);
  EXPECT_EQ(rank_grade_value("1"), -3);
  EXPECT_EQ(rank_grade_value("3"), -1);
  EXPECT_EQ(rank_grade_value("0"), std::nullopt);
}

TEST(DigitGrouping, ByThreesWithSign) {
  EXPECT_EQ(group_digits(0), "0");
  EXPECT_EQ(group_digits(999), "999");
  EXPECT_EQ(group_digits(1000), "1,000");
  EXPECT_EQ(group_digits(1234567), "1,234,567");
  EXPECT_EQ(group_digits(-1500), "-1,500");
  // The smallest 64-bit value has no positive counterpart, so grouping must not simply negate it.
  EXPECT_EQ(group_digits(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(RoomEntry, RulesOfTheRoomTable) {
  // The lookup is dereferenced unchecked, so the test may only ask for room types in the table.
  const auto room = [](int type) { return *match::room_type(type); };
  // Room 12 has no upper limit for entry; room 11 does.
  const match::RoomType r12 = room(12);
  EXPECT_TRUE(isEntrance(std::to_string(r12.min_money * 1000), r12.min_money, r12.max_money, 12));
  EXPECT_FALSE(isEntrance(std::to_string(r12.min_money - 1), r12.min_money, r12.max_money, 12));
  const match::RoomType r11 = room(11);
  // Both limits are inclusive: exactly max_money and exactly min_money enter, one above the
  // maximum does not.
  EXPECT_TRUE(isEntrance(std::to_string(r11.max_money), r11.min_money, r11.max_money, 11));
  EXPECT_FALSE(isEntrance(std::to_string(r11.max_money + 1), r11.min_money, r11.max_money, 11));
  EXPECT_TRUE(isEntrance(std::to_string(r11.min_money), r11.min_money, r11.max_money, 11));
  // Commas are allowed; anything else that is not a number, and unknown rooms, never enter.
  const match::RoomType r2 = room(2);
  EXPECT_TRUE(isEntrance("1,000,000", r2.min_money, r2.max_money, 2));
  EXPECT_FALSE(isEntrance("lots", r2.min_money, r2.max_money, 2));
  EXPECT_FALSE(isEntrance("", r2.min_money, r2.max_money, 2));
  // The money fits the limits passed in, so the refusal comes from room number 15 alone.
  EXPECT_FALSE(isEntrance("1000000", 0, 10'000'000, 15));
  EXPECT_EQ(StringToLong("12,345"), 12345);
  // Twenty digits exceed the 64-bit range, whose maximum has nineteen; the answer is nullopt, not
  // a wrapped number.
  EXPECT_EQ(StringToLong("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace gostop::lobby
