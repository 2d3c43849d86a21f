/*
 * Turns the catalogue's JSON text into checked items and answers lookups on them. Each entry is
 * read and checked by itself, then compared with the earlier ones for repeats; the first problem
 * throws, so a partly filled catalogue is not returned. Lookups scan the list and return pointers
 * into the catalogue's own vector, which hold only while that catalogue lives and is not assigned
 * to.
 */
#include "shop/catalogue/catalogue.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace gostop::shop {

namespace {

using Json = nlohmann::json;

// The index counts from 0, so the second entry is reported as item 1.
[[noreturn]] void fail(std::size_t index, const std::string& what) {
  throw std::runtime_error("catalogue item " + std::to_string(index) + ": " + what);
}

// The check goes by how the number is written, so 1.5 and 1.0 are both refused. A number just
// above the signed 64-bit range turns negative in the conversion and fails the next check.
std::int64_t whole(const Json& value, std::size_t index, const char* key) {
  if (!value.is_number_integer()) fail(index, std::string(key) + " must be a whole number");
  const auto n = value.get<std::int64_t>();
  if (n < 0) fail(index, std::string(key) + " must not be negative");
  return n;
}

CatalogueItem read_item(const Json& j, std::size_t index) {
  if (!j.is_object()) fail(index, "not an object");
  static const std::set<std::string> known = {"kind",  "idx",   "name",  "price", "store",  "product_id",
                                              "amount", "level", "bonus", "days",  "picture"};
  // Refusing unknown keys keeps a misspelt optional key from being ignored in favour of its
  // default.
  for (const auto& [key, value] : j.items()) {
    if (!known.contains(key)) fail(index, "unknown key \"" + key + "\"");
  }
  for (const char* key : {"kind", "idx", "name", "price"}) {
    if (!j.contains(key)) fail(index, std::string("missing \"") + key + "\"");
  }
  CatalogueItem item;
  const auto kind = item_kind(static_cast<int>(whole(j["kind"], index, "kind")));
  if (!kind) fail(index, "unknown kind " + j["kind"].dump());
  item.kind = *kind;
  const std::int64_t idx = whole(j["idx"], index, "idx");
  // Must come before the narrowing cast, which would turn 4294967297 into 1.
  if (idx > INT32_MAX) fail(index, "idx out of range");
  item.idx = static_cast<std::int32_t>(idx);
  if (!j["name"].is_string() || j["name"].get<std::string>().empty()) fail(index, "name must be a text");
  item.name = j["name"].get<std::string>();
  item.price = whole(j["price"], index, "price");
  if (j.contains("store")) {
    if (!j["store"].is_boolean()) fail(index, "store must be true or false");
    item.store = j["store"].get<bool>();
  }
  if (j.contains("product_id")) {
    if (!j["product_id"].is_string()) fail(index, "product_id must be a text");
    item.product_id = j["product_id"].get<std::string>();
  }
  // Fails when the two disagree: store true with an empty id, or store false with id "x". Both
  // fields have to be read before this.
  if (item.store != !item.product_id.empty()) fail(index, "a store item has a product id and a game item none");
  if (j.contains("amount")) item.amount = whole(j["amount"], index, "amount");
  if (j.contains("level")) {
    if (!j["level"].is_number()) fail(index, "level must be a number");
    item.level = j["level"].get<double>();
  }
  if (j.contains("bonus")) item.bonus = whole(j["bonus"], index, "bonus");
  // Must follow the reading of "bonus", because a listed level overrides it: level 3.5 with bonus
  // 7 pays 1,020,000,000, while level 4 keeps the 7.
  if (auto bonus = bonus_for_level(item.level)) item.bonus = *bonus;
  // The cap is applied while the value is still 64-bit, so the cast to int cannot overflow.
  if (j.contains("days")) item.days = static_cast<int>(std::min<std::int64_t>(whole(j["days"], index, "days"), 36500));
  // days starts at 0, so a missing period and a written 0 are refused alike.
  if (item.kind == ItemKind::PiggyBank && item.days <= 0) fail(index, "a piggy bank needs its days");
  if (item.kind == ItemKind::Money && item.amount <= 0) fail(index, "a money item needs its amount");
  if (j.contains("picture")) {
    if (!j["picture"].is_string()) fail(index, "picture must be a text");
    item.picture = j["picture"].get<std::string>();
  }
  return item;
}

}  // namespace

// The cast alone would accept any int, so this list is the actual check; 2 is a gap. A new kind
// has to be added here as well as to the enum.
std::optional<ItemKind> item_kind(int number) {
  switch (number) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return static_cast<ItemKind>(number);
    default:
      return std::nullopt;
  }
}

std::optional<std::int64_t> bonus_for_level(double level) {
  static constexpr std::pair<double, std::int64_t> kLevels[] = {
      {1.0, 21'000'000}, {1.5, 59'000'000}, {2.0, 100'000'000}, {2.5, 200'000'000}, {3.0, 610'000'000}, {3.5, 1'020'000'000}};
  for (const auto& [l, bonus] : kLevels) {
    // Exact comparison works because whole and half numbers have exact double values. There is no
    // rounding: 2.4 gets no bonus.
    if (l == level) return bonus;
  }
  return std::nullopt;
}

const CatalogueItem* Catalogue::find(ItemKind kind, std::int32_t idx) const {
  for (const auto& item : items_) {
    if (item.kind == kind && item.idx == idx) return &item;
  }
  return nullptr;
}

const CatalogueItem* Catalogue::find_product(std::string_view product_id) const {
  if (product_id.empty()) return nullptr;
  for (const auto& item : items_) {
    if (item.store && item.product_id == product_id) return &item;
  }
  return nullptr;
}

std::vector<const CatalogueItem*> Catalogue::of_kind(ItemKind kind) const {
  std::vector<const CatalogueItem*> out;
  for (const auto& item : items_) {
    if (item.kind == kind) out.push_back(&item);
  }
  return out;
}

Catalogue parse_catalogue(std::string_view json_text) {
  Json doc;
  try {
    doc = Json::parse(json_text);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(std::string("catalogue: ") + e.what());
  }
  if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
    throw std::runtime_error("catalogue: an object with an \"items\" list expected");
  }
  std::vector<CatalogueItem> items;
  // Numbers are unique within a kind only, so idx 1 may appear under both kind 3 and kind 4.
  std::set<std::pair<int, std::int32_t>> seen;
  std::set<std::string> products;
  for (std::size_t i = 0; i < doc["items"].size(); ++i) {
    CatalogueItem item = read_item(doc["items"][i], i);
    if (!seen.insert({static_cast<int>(item.kind), item.idx}).second) fail(i, "kind and idx listed twice");
    // Game items are left out because they all carry an empty product id and would count as
    // repeats of each other.
    if (item.store && !products.insert(item.product_id).second) fail(i, "product id listed twice");
    items.push_back(std::move(item));
  }
  return Catalogue(std::move(items));
}

Catalogue load_catalogue(const std::string& path) {
  // Binary mode passes the bytes to the parser without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("catalogue: cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return parse_catalogue(text.str());
}

}  // namespace gostop::shop
