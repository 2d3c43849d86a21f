#pragma once
// The card set: serials, months, kinds, junk values, named sets, pictures and pile codes.
// Every card of a match is one int32 serial: 0..47 month cards, 48..50 bonus cards,
// 51 a bomb dummy, 52 a face-down card, -1 no card.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gostop::match {

using Serial = std::int32_t;

inline constexpr Serial kNoCard = -1;
inline constexpr Serial kFirstBonus = 48;
inline constexpr Serial kBonusDouble1 = 48;
inline constexpr Serial kBonusTriple = 49;
inline constexpr Serial kBonusDouble2 = 50;
inline constexpr Serial kBombDummy = 51;
inline constexpr Serial kFaceDown = 52;
inline constexpr int kMonthCardCount = 48;
inline constexpr int kRealCardCount = 51;  // 48 month cards and 3 bonus cards

// Table positions; the same numbers name move sources/destinations and capture piles.
enum CARD_POS : std::int32_t {
  CARDPOS_P1_HAND = 0,
  CARDPOS_P2_HAND = 1,
  CARDPOS_P1_KWANG = 2,
  CARDPOS_P2_KWANG = 3,
  CARDPOS_P1_10 = 4,
  CARDPOS_P2_10 = 5,
  CARDPOS_P1_5 = 6,
  CARDPOS_P2_5 = 7,
  CARDPOS_P1_P = 8,
  CARDPOS_P2_P = 9,
  CARDPOS_DECK = 10,
  CARDPOS_SLOT = 11,
  CARDPOS_WAIT = 12,
};

// Card kinds; the codes are the local player's pile positions.
enum class Kind : std::int32_t { bright = 2, animal = 4, ribbon = 6, junk = 8 };

// True for 0..50 (a real card of the deck).
constexpr bool is_real_card(Serial s) { return s >= 0 && s < kRealCardCount; }
constexpr bool is_month_card(Serial s) { return s >= 0 && s < kMonthCardCount; }
constexpr bool is_bonus_card(Serial s) { return s >= kFirstBonus && s < kRealCardCount; }

// Month 1..12 of a month card, 13 for bonus cards (serial / 4 + 1). Only meaningful for 0..51.
constexpr int month_of(Serial s) { return s / 4 + 1; }
// Position 1..4 within the month (serial % 4 + 1).
constexpr int position_of(Serial s) { return s % 4 + 1; }

// Two cards match when both are month cards of the same month. Bonus cards never match.
constexpr bool same_month(Serial a, Serial b) {
  return is_month_card(a) && is_month_card(b) && a / 4 == b / 4;
}

// Kind of a real card (0..50). Returns nullopt for anything else.
std::optional<Kind> kind_of(Serial s);

// Kind of a card already known to be real (0..50), for checks that run after every move.
constexpr Kind kind_of_real(Serial s) {
  if (s >= kFirstBonus) return Kind::junk;
  switch (s) {
    case 0: case 8: case 28: case 40: case 44:
      return Kind::bright;
    case 4: case 12: case 16: case 20: case 24: case 29: case 32: case 36: case 45:
      return Kind::animal;
    case 1: case 5: case 9: case 13: case 17: case 21: case 25: case 33: case 37: case 46:
      return Kind::ribbon;
    default:
      return Kind::junk;
  }
}

// Junk value of one card lying in a junk pile: 1, 2 for 32/41/47/48/50, 3 for 49.
int junk_value(Serial s);
// Sum of junk values of the cards of a junk pile.
int junk_count(std::span<const Serial> junk_pile);

// Named sets.
inline constexpr std::array<Serial, 3> kGodori{4, 12, 29};
inline constexpr std::array<Serial, 3> kRedRibbons{1, 5, 9};
inline constexpr std::array<Serial, 3> kBlueRibbons{21, 33, 37};
inline constexpr std::array<Serial, 3> kGrassRibbons{13, 17, 25};
inline constexpr std::array<Serial, 5> kBrights{0, 8, 28, 40, 44};
inline constexpr Serial kRainBright = 44;
inline constexpr std::array<Serial, 2> kDoubleJunk{41, 47};
inline constexpr std::array<Serial, 3> kBonusCards{48, 49, 50};
inline constexpr Serial kNinthMonthAnimal = 32;

// Sprite name of a table card: "img_card_<month>_<position>" for 0..47, and the special
// names for bonus cards, the bomb dummy and the face-down card. Empty for other values.
std::string card_picture(Serial s);
// Sprite name used by the mission strip (bonus cards as month 0, positions 3, 5, 4).
std::string mission_picture(Serial s);
// Index into the 53-entry face animation list: n for 0..50, 52 for 51, 51 for 52; -1 otherwise.
int face_animation_index(Serial s);

// Pile a captured card goes to: the card's kind code, plus 1 when Unique is not the
// local player. Returns -1 for a serial that is not a real card.
std::int32_t CheckBoard(std::int64_t Unique, Serial CardIndex, std::int64_t local_player);
// Pile for a capture by the local (is_local) or the other seat.
std::int32_t pile_for(Serial card, bool is_local);

// True when lCard contains nCard.
bool bCheckZoker(std::span<const Serial> lCard, Serial nCard);

// The 51 real cards 0..50 in ascending order.
std::vector<Serial> full_deck();

}  // namespace gostop::match
