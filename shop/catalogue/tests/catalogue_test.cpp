// The catalogue file and its loader: the shipped file loads, the bonus levels, and bad files refused.
#include <gtest/gtest.h>

#include "shop/catalogue/catalogue.h"

namespace gostop::shop {
namespace {

// Loads the real data file through the GOSTOP_SOURCE_DIR build definition, so an edit to the data
// can fail this test just as a change in the loader can.
TEST(Catalogue, TheShippedFileLoadsWithTheFiveStoreProductsAndEveryKind) {
  const Catalogue c = load_catalogue(std::string(GOSTOP_SOURCE_DIR) + "/assets/shop/catalogue.json");
  for (const char* product : {"cash3300", "cash5500", "cash11000", "cash33000", "cash55000"}) {
    const CatalogueItem* item = c.find_product(product);
    // ASSERT ends the test here on a missing product, because the next lines dereference the
    // pointer.
    ASSERT_NE(item, nullptr) << product;
    EXPECT_EQ(item->kind, ItemKind::Money);
    EXPECT_GT(item->amount, 0);
  }
  EXPECT_EQ(c.find_product("cash3300")->price, 3300);
  // These are the table's bonuses for levels 1.0 and 3.0.
  EXPECT_EQ(c.find_product("cash3300")->bonus, 21'000'000);
  EXPECT_EQ(c.find_product("cash55000")->bonus, 610'000'000);
  for (auto kind : {ItemKind::PiggyBank, ItemKind::Outline, ItemKind::ProfileImage, ItemKind::Voice,
                    ItemKind::EntranceEffect, ItemKind::Emoticon}) {
    // Checked before the loop, which would pass without testing anything on an empty list.
    EXPECT_FALSE(c.of_kind(kind).empty()) << static_cast<int>(kind);
    for (const auto* item : c.of_kind(kind)) EXPECT_FALSE(item->store) << item->name;
  }
  EXPECT_EQ(c.find(ItemKind::PiggyBank, 1)->name, "저금통 7일");
  EXPECT_EQ(c.find(ItemKind::PiggyBank, 1)->days, 7);
  EXPECT_EQ(c.find(ItemKind::EntranceEffect, 13)->picture, "입장_회전빛2_1");
  // Emoticons 24 and 25 have names built in different ways, so a picture name has to come from the
  // data and cannot be worked out from idx.
  EXPECT_EQ(c.find(ItemKind::Emoticon, 24)->picture, "리트리_신난다01");
  EXPECT_EQ(c.find(ItemKind::Emoticon, 25)->picture, "이모티콘_025");
}

// Both items are written with bonus 7. Level 3.5 is in the table and replaces it; level 4 is not,
// so the 7 stays.
TEST(Catalogue, LevelsGiveTheirBonusAndOtherLevelsKeepTheLaidOutOne) {
  const Catalogue c = parse_catalogue(R"({"items":[
    {"kind":1,"idx":1,"name":"a","price":1,"store":true,"product_id":"p1","amount":5,"level":3.5,"bonus":7},
    {"kind":1,"idx":2,"name":"b","price":1,"store":true,"product_id":"p2","amount":5,"level":4,"bonus":7}]})");
  EXPECT_EQ(c.find(ItemKind::Money, 1)->bonus, 1'020'000'000);
  EXPECT_EQ(c.find(ItemKind::Money, 2)->bonus, 7);
}

// Each text breaks one rule and is otherwise acceptable, so a case fails if its own check is lost.
// The store item without a product, for example, does have an amount.
TEST(Catalogue, RefusesABadFileNamingTheProblem) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"not json", "{"},
      {"no items", R"({"list":[]})"},
      {"unknown key", R"({"items":[{"kind":3,"idx":1,"name":"a","price":1,"cost":2}]})"},
      {"unknown kind", R"({"items":[{"kind":2,"idx":1,"name":"a","price":1}]})"},
      {"negative price", R"({"items":[{"kind":3,"idx":1,"name":"a","price":-1}]})"},
      {"fractional price", R"({"items":[{"kind":3,"idx":1,"name":"a","price":1.5}]})"},
      {"twice", R"({"items":[{"kind":3,"idx":1,"name":"a","price":1},{"kind":3,"idx":1,"name":"b","price":1}]})"},
      {"store without product", R"({"items":[{"kind":1,"idx":1,"name":"a","price":1,"store":true,"amount":1}]})"},
      {"game item with product", R"({"items":[{"kind":3,"idx":1,"name":"a","price":1,"product_id":"x"}]})"},
      {"bank without days", R"({"items":[{"kind":0,"idx":1,"name":"a","price":1}]})"},
      {"money without amount", R"({"items":[{"kind":1,"idx":1,"name":"a","price":1,"store":true,"product_id":"x"}]})"},
  };
  // Only the exception type is compared, not its message. The "not json" case also covers the
  // conversion in parse_catalogue, since the JSON library's parse error is not a
  // std::runtime_error.
  for (const auto& c : cases) EXPECT_THROW(parse_catalogue(c.text), std::runtime_error) << c.what;
}

}  // namespace
}  // namespace gostop::shop
