/*
 * Classifies card serials and turns them into junk values, sprite names, animation indexes and
 * pile positions. Two tables built at compile time serve kind_of and junk_count, so neither runs a
 * switch for serials 0..52. Capture routing goes from CheckBoard through pile_for to kind_of, and
 * a serial without a kind comes back as -1 at the end of that path. Nothing here keeps mutable
 * state.
 */
#include "match/cards.h"

#include <algorithm>

namespace gostop::match {

namespace {

// kind_of_real of every real card, looked up on the paths that run after every move.
constexpr std::array<Kind, kRealCardCount> kKinds = [] {
  std::array<Kind, kRealCardCount> kinds{};
  for (Serial s = 0; s < kRealCardCount; ++s) kinds[static_cast<size_t>(s)] = kind_of_real(s);
  return kinds;
}();

}  // namespace

std::optional<Kind> kind_of(Serial s) {
  if (!is_real_card(s)) return std::nullopt;
  return kKinds[static_cast<size_t>(s)];
}

int junk_value(Serial s) {
  switch (s) {
    case 32: case 41: case 47: case 48: case 50:
      return 2;
    case 49:
      return 3;
    default:
      return 1;
  }
}

namespace {

// junk_value of the serials 0..52, looked up for the running junk count.
constexpr std::array<std::int8_t, kFaceDown + 1> kJunkValues = [] {
  std::array<std::int8_t, kFaceDown + 1> values{};
  for (Serial s = 0; s <= kFaceDown; ++s) {
    // These values must stay equal to the cases in junk_value, because junk_count reads this table
    // for 0..52 and calls junk_value for the rest.
    values[static_cast<size_t>(s)] = s == 49 ? 3 : (s == 32 || s == 41 || s == 47 || s == 48 || s == 50) ? 2 : 1;
  }
  return values;
}();

}  // namespace

int junk_count(std::span<const Serial> junk_pile) {
  int total = 0;
  for (Serial s : junk_pile) {
    // The range check guards the table index; a serial outside it, such as -1, still adds 1. The
    // pile {32, 49, 3} gives 2 + 3 + 1 = 6.
    total += s >= 0 && s <= kFaceDown ? kJunkValues[static_cast<size_t>(s)] : junk_value(s);
  }
  return total;
}

std::string card_picture(Serial s) {
  if (is_month_card(s)) {
    return "img_card_" + std::to_string(month_of(s)) + "_" + std::to_string(position_of(s));
  }
  switch (s) {
    case 48: case 50: return "img_card_0_3";
    case 49: return "img_card_0_4";
    case kBombDummy: return "img_card_0_2";
    case kFaceDown: return "img_card_0_1";
    default: return {};
  }
}

std::string mission_picture(Serial s) {
  if (is_month_card(s)) return card_picture(s);
  switch (s) {
    // The strip's pictures for 49 and 50 differ from those in card_picture, so the two switches
    // can't be merged.
    case 48: return "img_card_0_3";
    case 49: return "img_card_0_5";
    case 50: return "img_card_0_4";
    default: return card_picture(s);
  }
}

int face_animation_index(Serial s) {
  if (is_real_card(s)) return s;
  if (s == kBombDummy) return 52;
  if (s == kFaceDown) return 51;
  return -1;
}

std::int32_t pile_for(Serial card, bool is_local) {
  auto kind = kind_of(card);
  if (!kind) return -1;
  // Kind codes are even and the other seat's pile is the next odd number: serial 4 is an animal,
  // giving 4 for the local side and 5 for the other.
  return static_cast<std::int32_t>(*kind) + (is_local ? 0 : 1);
}

std::int32_t CheckBoard(std::int64_t Unique, Serial CardIndex, std::int64_t local_player) {
  return pile_for(CardIndex, Unique == local_player);
}

bool bCheckZoker(std::span<const Serial> lCard, Serial nCard) {
  return std::find(lCard.begin(), lCard.end(), nCard) != lCard.end();
}

std::vector<Serial> full_deck() {
  std::vector<Serial> deck(kRealCardCount);
  for (int i = 0; i < kRealCardCount; ++i) deck[static_cast<size_t>(i)] = i;
  return deck;
}

}  // namespace gostop::match
