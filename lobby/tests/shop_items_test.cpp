// The shop's texts: prices, bonus labels and the confirmation dialog's details of every kind.
#include <gtest/gtest.h>

#include "lobby/shop/item_details.h"

namespace gostop::lobby {
namespace {

// The boolean puts "￦ " in front of the price and leaves the digit grouping alone. Bonus texts
// split the amount into units of 100,000,000 (억) and 10,000 (만): 21,000,000 is 2100만, and
// 1,020,000,000 is 10억 with 20,000,000 left over, hence 2000만.
TEST(ShopTexts, PricesAndBonuses) {
  EXPECT_EQ(price_text(3300, true), "￦ 3,300");
  EXPECT_EQ(price_text(3300, false), "3,300");
  EXPECT_EQ(price_text(0, false), "0");
  EXPECT_EQ(bonus_text(21'000'000), "구매시 +2100만냥 즉시 지급");
  EXPECT_EQ(bonus_text(1'020'000'000), "구매시 +10억 2000만냥 즉시 지급");
}

TEST(ShopTexts, DetailsOfEveryKind) {
  struct Case {
    int type, idx;
    const char* name;
    const char* info;
    const char* picture;
    int atlas;
    bool animated;
    const char* prefix;
    float scale;
  };
  // The rows are positional, so they must follow the field order of Case. In an animated row the
  // picture is the prefix plus its first frame number, "1" for the entrance effect and "01" for
  // the two emoticons; a still row has an empty prefix. Emoticons 25 and 7 differ in scale, 0.8
  // against 0.5, though both come from atlas 1.
  const Case cases[] = {
      {0, 1, "저금통 7일",
       "구매 시, 7일 동안 사용하며 일정 금액을 보관할 수 있다.\n사용 기간이 남은 상태에서 재구매 시, 사용 기간이 증가합니다.",
       "pig01", 0, false, "", 1},
      {0, 3, "저금통 30일",
       "구매 시, 30일 동안 사용하며 일정 금액을 보관할 수 있다.\n사용 기간이 남은 상태에서 재구매 시, 사용 기간이 증가합니다.",
       "pig03", 0, false, "", 1},
      {1, 2, "5,500만냥", "구매시 즉시 엽전 5,500만냥을 획득한다.", "Money_2", 0, false, "", 1},
      {3, 1, "금테", "구매 시, 금테를 사용 해\n자신의 프로필의 테두리를 원하는 대로 변경할 수 있다.", "Outline1", 0, false, "", 1},
      {4, 2, "호랑이", "구매 시, 호랑이이미지를 사용 해\n자신의 프로필 화면의 이미지를 변경할 수 있다.", "Avatar2", 0, false, "", 1},
      {6, 13, "회전빛", "구매 시, 회전빛를 사용 해\n게임 입장 시 나만의 개성으로 표현할 수 있다.", "입장_회전빛2_1", 3, true,
       "입장_회전빛2_", 0.8f},
      {7, 22, "권투", "구매 시, 권투이모티콘을 사용 해\n게임에서 감정을 표현할 수 있다.", "리트리_권투01", 2, true, "리트리_권투",
       0.5f},
      {7, 24, "신난다", "구매 시, 신난다이모티콘을 사용 해\n게임에서 감정을 표현할 수 있다.", "리트리_신난다01", 2, true,
       "리트리_신난다", 0.5f},
      {7, 25, "웃음", "구매 시, 웃음이모티콘을 사용 해\n게임에서 감정을 표현할 수 있다.", "이모티콘_025", 1, false, "", 0.8f},
      {7, 7, "화남", "구매 시, 화남이모티콘을 사용 해\n게임에서 감정을 표현할 수 있다.", "이모티콘_007", 1, false, "", 0.5f},
  };
  for (const Case& c : cases) {
    // The arguments run index, name, kind, while a row starts with the kind. The empty previous
    // details ensure that no expected text can be left over from an earlier item.
    const ItemDetails d = describe_item(c.idx, c.name, c.type, {});
    EXPECT_EQ(d.info, c.info) << c.name;
    EXPECT_EQ(d.picture, c.picture) << c.name;
    EXPECT_EQ(d.atlas, c.atlas) << c.name;
    EXPECT_EQ(d.animated, c.animated) << c.name;
    EXPECT_EQ(d.frame_prefix, c.prefix) << c.name;
    EXPECT_FLOAT_EQ(d.scale, c.scale) << c.name;
    const std::string notice = std::string(kNoRefundNotice) + (c.type == 0 ? kBankNotice : "");
    EXPECT_EQ(d.notice, notice) << c.name;
  }
}

TEST(ShopTexts, WhatUnknownNamesAndKindsKeep) {
  ItemDetails before;
  before.info = "이전 설명";
  before.picture = "Avatar3";
  // A piggy bank of another name keeps the description but still gets the period notice.
  const ItemDetails bank = describe_item(4, "저금통 60일", 0, before);
  EXPECT_EQ(bank.info, "이전 설명");
  // The picture follows the index, 4 giving "pig04", even though the unknown name left the
  // description alone.
  EXPECT_EQ(bank.picture, "pig04");
  EXPECT_NE(bank.notice.find("※ 기간 소진 시 보관된 재화는 보관함으로 돌아갑니다."), std::string::npos);
  // Kinds 2 and 5 show title, price and notice only; an entrance number off the table keeps the picture.
  for (int kind : {2, 5}) {
    const ItemDetails plain = describe_item(1, "보이스", kind, before);
    EXPECT_EQ(plain.info, "이전 설명");
    EXPECT_EQ(plain.picture, "Avatar3");
    EXPECT_EQ(plain.notice, kNoRefundNotice);
  }
  // Index 14 has no entrance effect, so the picture passed in survives.
  const ItemDetails entrance = describe_item(14, "없는 효과", 6, before);
  EXPECT_EQ(entrance.picture, "Avatar3");
  EXPECT_TRUE(entrance.frame_prefix.empty());
}

}  // namespace
}  // namespace gostop::lobby
