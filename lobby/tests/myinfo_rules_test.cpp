// The my-info dialog's rules without widgets: the win rate, the membership titles, the statistics'
// texts, the limit groups' toggling and marks, the ban's days and the emoticons' equip limit.
#include <gtest/gtest.h>

#include "lobby/myinfo/emoticon_collection.h"
#include "lobby/myinfo/myinfo_rules.h"

namespace gostop::lobby::myinfo {
namespace {

// Wins and losses are passed as text. One win in three games gives 33.3% and two give 66.7%, so
// the decimal is rounded, not cut off. Empty, non-numeric and negative counts give 0.0%, as does
// having no games, where a plain division would be by zero.
TEST(MyInfoRules, WinRateHasOneDecimalAndZeroWithoutGames) {
  const struct {
    const char* win;
    const char* lose;
    const char* rate;
  } cases[] = {{"3", "1", "75.0%"}, {"0", "0", "0.0%"}, {"1", "2", "33.3%"}, {"2", "1", "66.7%"},
               {"12", "3", "80.0%"}, {"0", "5", "0.0%"}, {"7", "0", "100.0%"}, {"x", "1", "0.0%"},
               {"", "", "0.0%"}, {"-1", "3", "0.0%"}};
  for (const auto& c : cases) EXPECT_EQ(GetWinRate(c.win, c.lose), c.rate) << c.win << "/" << c.lose;
}

TEST(MyInfoRules, MembershipTitlesAndStatisticsTexts) {
  EXPECT_EQ(GetMemberShip(0), "없음");
  EXPECT_EQ(GetMemberShip(1), "VIP");
  EXPECT_EQ(GetMemberShip(2), "VVIP");
  // An unknown membership gives an empty text, unlike 0, which has a title of its own.
  EXPECT_EQ(GetMemberShip(3), "");
  EXPECT_EQ(games_text(0), "0회");
  EXPECT_EQ(games_text(1234), "1,234회");
  EXPECT_EQ(score_text(27), "27점");
  EXPECT_EQ(stats_money_text(0), "0만");
  EXPECT_EQ(stats_money_text(90'000), "9만");
  // Below 10,000 the number appears without unit or comma. The next case splits into 123 *
  // 100,000,000 and 4567 * 10,000.
  EXPECT_EQ(stats_money_text(9'000), "9000");
  EXPECT_EQ(stats_money_text(12'345'670'000), "123억 4567만");
}

TEST(MyInfoRules, LimitGroupsToggleAndMarkTheirChoice) {
  EXPECT_EQ(toggle_choice(0, 1), 1);
  EXPECT_EQ(toggle_choice(1, 1), 0) << "pressing 10 twice leaves no limit";
  EXPECT_EQ(toggle_choice(1, 3), 3) << "10 then 30 leaves 30";
  EXPECT_STREQ(check_sprite(3, 3), "Limit_check02");
  EXPECT_STREQ(check_sprite(3, 2), "Limit_check01");
  // 0 stands for no choice, so it gets no mark although both arguments are equal.
  EXPECT_STREQ(check_sprite(0, 0), "Limit_check01");
  EXPECT_EQ(loss_caption(1), "10만");
  EXPECT_EQ(loss_caption(5), "50만");
  EXPECT_EQ(time_caption(4), "24시간");
  EXPECT_EQ(ban_content(3), "기간설정14일");
  // A choice outside the list gives 0 days.
  EXPECT_EQ(ban_content(9), "기간설정0일");
  EXPECT_EQ(SetDayLabel(4), 30);
}

TEST(MyInfoEmoticons, TitlesPicturesAndScales) {
  EXPECT_EQ(emoticon_title(5), "기본이모티콘_05");
  // The same number is padded to two digits in the title and to three in the picture name.
  EXPECT_EQ(emoticon_sprite(5), "기본이모티콘_005");
  EXPECT_EQ(emoticon_sprite(28), "리트리_권투01");
  EXPECT_FLOAT_EQ(emoticon_scale(28), 0.5f);
  EXPECT_EQ(emoticon_sprite(31), "이모티콘_025");
  EXPECT_FLOAT_EQ(emoticon_scale(31), 0.8f);
  EXPECT_FLOAT_EQ(emoticon_scale(6), 1.0f);
}

// Rows are indexed from 0: index 8 is the ninth emoticon, refused while eight are equipped, and
// index 42 lies just past the 42 rows.
TEST(MyInfoEmoticons, AtMostEightAreEquippedAndAtEightOneMayStillBeTakenOff) {
  std::vector<int> all;
  for (int i = 1; i <= 42; ++i) all.push_back(i);
  EmoticonCollection c(all);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(c.OnEquipEmoticon(i), EmoticonCollection::Equip::equipped);
  EXPECT_EQ(c.count_text(), "8 / 8");
  EXPECT_EQ(c.OnEquipEmoticon(8), EmoticonCollection::Equip::refused);
  EXPECT_FALSE(c.rows()[8].isEquip);
  EXPECT_EQ(c.OnEquipEmoticon(3), EmoticonCollection::Equip::unequipped);
  EXPECT_EQ(c.count_text(), "7 / 8");
  EXPECT_EQ(c.OnEquipEmoticon(42), EmoticonCollection::Equip::refused) << "no such row";
  // Rebuilding also drops the seven emoticons still equipped.
  c.rebuild();
  EXPECT_EQ(c.nEquipCount, 0);
  EXPECT_EQ(EmoticonCollection().rows().size(), 6u) << "only the default emoticons until the shop sells more";
}

}  // namespace
}  // namespace gostop::lobby::myinfo
