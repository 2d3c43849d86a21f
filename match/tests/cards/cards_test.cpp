/*
 * Pins the card tables that the other rules build on: kind, month, position, junk value, pile and
 * picture for a given serial. Serials run four to a month from 0, followed by the bonus cards 48
 * to 50; 51 and 52 are markers without a kind. The checks favour the edges of these ranges, where
 * plain arithmetic on the serial would give a wrong answer.
 */
#include "match/cards.h"

#include <gtest/gtest.h>

#include <vector>

namespace gostop::match {
namespace {

TEST(Cards, DeckHoldsTheRightNumberOfEachKind) {
  int bright = 0, animal = 0, ribbon = 0, junk = 0;
  for (Serial s = 0; s < kMonthCardCount; ++s) {
    // Reading the optional directly is valid only while each serial below kMonthCardCount has a
    // kind.
    switch (*kind_of(s)) {
      case Kind::bright: ++bright; break;
      case Kind::animal: ++animal; break;
      case Kind::ribbon: ++ribbon; break;
      case Kind::junk: ++junk; break;
    }
  }
  EXPECT_EQ(bright, 5);
  EXPECT_EQ(animal, 9);
  EXPECT_EQ(ribbon, 10);
  EXPECT_EQ(junk, 24);
  for (Serial s : kBonusCards) EXPECT_EQ(kind_of(s), Kind::junk);
  EXPECT_FALSE(kind_of(51).has_value());
  EXPECT_FALSE(kind_of(52).has_value());
  EXPECT_FALSE(kind_of(-1).has_value());
}

struct KindCase {
  Serial serial;
  Kind kind;
  int month;
  int position;
};

TEST(Cards, KindMonthAndPositionTable) {
  // Month is serial / 4 + 1 and position serial % 4 + 1: 29 gives 7 + 1 = 8 and 1 + 1 = 2. The
  // bonus cards fall into a month 13 by the same sum.
  const std::vector<KindCase> cases{
      {0, Kind::bright, 1, 1},   {1, Kind::ribbon, 1, 2},  {32, Kind::animal, 9, 1},
      {29, Kind::animal, 8, 2},  {41, Kind::junk, 11, 2},  {44, Kind::bright, 12, 1},
      {45, Kind::animal, 12, 2}, {46, Kind::ribbon, 12, 3}, {47, Kind::junk, 12, 4},
      {48, Kind::junk, 13, 1},   {49, Kind::junk, 13, 2},  {50, Kind::junk, 13, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kind_of(c.serial), c.kind) << c.serial;
    EXPECT_EQ(month_of(c.serial), c.month) << c.serial;
    EXPECT_EQ(position_of(c.serial), c.position) << c.serial;
  }
}

TEST(Cards, JunkValues) {
  // 49 counts three and the others two each: 2 + 2 + 2 + 3 + 2 = 11. In the mixed pile below, 2 +
  // 3 + 1 = 6.
  const std::vector<Serial> doubles_and_bonus{41, 47, 48, 49, 50};
  EXPECT_EQ(junk_count(doubles_and_bonus), 11);
  const std::vector<Serial> with_nine{32, 2};
  EXPECT_EQ(junk_count(with_nine), 3);
  const std::vector<Serial> mixed{41, 49, 6};
  EXPECT_EQ(junk_count(mixed), 6);
  EXPECT_EQ(junk_count(std::vector<Serial>{}), 0);
}

TEST(Cards, SameMonthExcludesBonusCards) {
  EXPECT_TRUE(same_month(0, 3));
  EXPECT_FALSE(same_month(3, 4));
  // 48 to 51 share the quotient 12, so dividing by 4 alone would call them one month.
  EXPECT_FALSE(same_month(48, 49));
  EXPECT_FALSE(same_month(48, 48));
  EXPECT_FALSE(same_month(47, 48));
  EXPECT_FALSE(same_month(51, 51));
  // Integer division rounds towards zero, so -1 / 4 is 0, the same as for card 0; negative serials
  // need their own check.
  EXPECT_FALSE(same_month(-1, 0));
}

TEST(Cards, CheckBoardPilesBySeat) {
  // The first number is the seat that captures and the last the viewer's own seat. When they are
  // equal the card goes to a P1 pile, otherwise to a P2 pile.
  EXPECT_EQ(CheckBoard(7, 44, 7), CARDPOS_P1_KWANG);
  EXPECT_EQ(CheckBoard(8, 44, 7), CARDPOS_P2_KWANG);
  EXPECT_EQ(CheckBoard(7, 32, 7), CARDPOS_P1_10);
  EXPECT_EQ(CheckBoard(8, 46, 7), CARDPOS_P2_5);
  EXPECT_EQ(CheckBoard(8, 49, 7), CARDPOS_P2_P);
  EXPECT_EQ(CheckBoard(7, 52, 7), -1);
}

TEST(Cards, Pictures) {
  EXPECT_EQ(card_picture(0), "img_card_1_1");
  EXPECT_EQ(card_picture(47), "img_card_12_4");
  EXPECT_EQ(card_picture(48), "img_card_0_3");
  EXPECT_EQ(card_picture(50), "img_card_0_3");
  EXPECT_EQ(card_picture(49), "img_card_0_4");
  EXPECT_EQ(card_picture(51), "img_card_0_2");
  EXPECT_EQ(card_picture(52), "img_card_0_1");
  EXPECT_EQ(card_picture(53), "");
  EXPECT_EQ(card_picture(-1), "");
  EXPECT_EQ(mission_picture(48), "img_card_0_3");
  // The mission strip uses other pictures than the table for 49 and 50, so the two functions are
  // not interchangeable.
  EXPECT_EQ(mission_picture(49), "img_card_0_5");
  EXPECT_EQ(mission_picture(50), "img_card_0_4");
  EXPECT_EQ(face_animation_index(50), 50);
  // 51 and 52 swap places in the animation order.
  EXPECT_EQ(face_animation_index(51), 52);
  EXPECT_EQ(face_animation_index(52), 51);
  EXPECT_EQ(face_animation_index(60), -1);
}

TEST(Cards, CheckZokerFindsOnlyListedCards) {
  const std::vector<Serial> list{48, 3};
  EXPECT_TRUE(bCheckZoker(list, 48));
  EXPECT_FALSE(bCheckZoker(list, 49));
  EXPECT_FALSE(bCheckZoker(std::vector<Serial>{}, 48));
}

}  // namespace
}  // namespace gostop::match
