// The shop's catalogue: every item the shop sells, read from one data file (assets/shop/catalogue.json)
// that the client shows and the server charges by. The server is the authority on prices: it looks an
// item up here by kind and number and never takes a price from a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::shop {

// Item kinds, as the shop's confirmation dialog numbers them.
enum class ItemKind : int {
  PiggyBank = 0,
  Money = 1,
  Outline = 3,
  ProfileImage = 4,
  Voice = 5,
  EntranceEffect = 6,
  Emoticon = 7,
};

// The kind with this number; nullopt for a number no item uses.
std::optional<ItemKind> item_kind(int number);

// The numbers of the two profile images every player owns ("기본_남", "기본_여").
inline constexpr std::int32_t kDefaultProfileMale = 1001;
inline constexpr std::int32_t kDefaultProfileFemale = 1002;
// How many emoticons a player may have equipped at once.
inline constexpr int kMaxEquippedEmoticons = 8;

struct CatalogueItem {
  ItemKind kind = ItemKind::Money;
  std::int32_t idx = 0;      // the item's number within its kind; selects its picture
  std::string name;          // the display name
  std::int64_t price = 0;    // won for a store item, game money otherwise
  bool store = false;        // sold through the platform store for real money
  std::string product_id;    // the store's product id of a store item
  std::int64_t amount = 0;   // game money a money item pays
  double level = 0;          // bonus level of a money item (0: no bonus text)
  std::int64_t bonus = 0;    // bonus game money paid with a money item
  int days = 0;              // a piggy bank's period
  std::string picture;       // the sprite name of its picture ("" for a voice)
};

// The bonus a level stands for (1 -> 21,000,000 ... 3.5 -> 1,020,000,000); nullopt for another level.
std::optional<std::int64_t> bonus_for_level(double level);

class Catalogue {
 public:
  Catalogue() = default;
  explicit Catalogue(std::vector<CatalogueItem> items) : items_(std::move(items)) {}

  const std::vector<CatalogueItem>& items() const { return items_; }
  // The item of this kind and number; nullptr when there is none.
  const CatalogueItem* find(ItemKind kind, std::int32_t idx) const;
  // The store item with this product id; nullptr when there is none.
  const CatalogueItem* find_product(std::string_view product_id) const;
  // The items of one kind, in file order.
  std::vector<const CatalogueItem*> of_kind(ItemKind kind) const;

 private:
  std::vector<CatalogueItem> items_;
};

// Reads the catalogue from the file's text. Throws std::runtime_error naming the item and the problem:
// unknown keys or kinds, a negative price or amount, an item listed twice, a store item without a
// product id or a game item with one, a piggy bank without a period.
Catalogue parse_catalogue(std::string_view json_text);
// Reads the file at `path`; throws std::runtime_error when it cannot be read or parsed.
Catalogue load_catalogue(const std::string& path);

}  // namespace gostop::shop
