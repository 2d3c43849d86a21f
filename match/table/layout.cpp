/*
 * Computes where cards lie from fixed coordinates plus a step per card. landing_place gives the
 * spot of one card joining a group, relayout_place the spot of a card once its whole group is laid
 * out again; both choose by position code and share the slot table, the pile origins and the
 * opponent's hand rows. Nothing is stored, so results depend on the arguments alone, and a
 * position or index without a place gives nullopt.
 */
#include "match/table/layout.h"

#include <array>

namespace gostop::match {

namespace {

constexpr std::array<SlotPosition, 12> kSlots{{{-676, -151}, {-537, -151}, {-742, -259}, {-466, -259},
                                               {-674, -369}, {-535, -369}, {-811, -151}, {-397, -369},
                                               {-811, -369}, {-398, -151}, {-957, -214}, {-957, -346}}};
constexpr std::array<SlotPosition, 12> kSelection{{{-814, -151}, {-676, -151}, {-742, -259}, {-811, -369},
                                                   {-674, -369}, {-537, -151}, {-398, -151}, {-466, -259},
                                                   {-535, -369}, {-397, -369}, {-951, -214}, {-951, -346}}};

float pile_first_x(std::int32_t pos) {
  // Positions 2 to 9 pair up by kind, so 6 and 7 both give (pos - 2) / 2 = 2 and share x = -780;
  // pile_y then separates the sides.
  switch ((pos - 2) / 2) {
    case 0: return -1100;
    case 1: return -950;
    case 2: return -780;
    default: return -589;
  }
}

float pile_y(std::int32_t pos) { return pos % 2 == 0 ? -480.0f : -40.0f; }

// Steps of a card landing on a pile of n cards.
float landing_step(std::int32_t pos, int n) {
  switch ((pos - 2) / 2) {
    case 0: return n <= 3 ? 20 : 14;
    case 1: return n <= 5 ? 20 : (n <= 7 ? 14 : 11);
    case 2: return n <= 5 ? 20 : (n <= 8 ? 15 : 11);
    default:
      if (n <= 7) return 20;
      if (n <= 10) return 14;
      if (n <= 14) return 10;
      if (n <= 17) return 8;
      return 5;
  }
}

// Steps of the pile re-layout for a pile of n cards.
float relayout_step(std::int32_t pos, int n) {
  switch ((pos - 2) / 2) {
    case 0: return n <= 3 ? 20 : 14;
    case 1: return n <= 5 ? 20 : (n <= 7 ? 14 : 11);
    case 2: return n <= 5 ? 20 : (n <= 8 ? 15 : 11);
    // Spreads wider than landing_step: with 8 cards the newest lands at -589 + 14 * 7 = -491, but
    // is laid out at -589 + 20 * 7 = -449.
    default: return n <= 10 ? 20 : (n <= 14 ? 14 : 11);
  }
}

Place opponent_hand_place(int i) {
  // Card 5 starts the second row at x = -140.5 again; later cards stay in that row.
  if (i <= 4) return {-140.5f + 27.0f * static_cast<float>(i), -22, 120};
  return {-140.5f + 27.0f * static_cast<float>(i - 5), -60, 120};
}

}  // namespace

std::optional<SlotPosition> slot_position(int slot) {
  if (slot < 0 || slot >= 12) return std::nullopt;
  return kSlots[static_cast<size_t>(slot)];
}

std::optional<SlotPosition> selection_position(int boardnum) {
  if (boardnum < 0 || boardnum >= 12) return std::nullopt;
  return kSelection[static_cast<size_t>(boardnum)];
}

std::optional<Place> landing_place(std::int32_t pos, int n, int slot) {
  if (n < 1) return std::nullopt;
  const float k = static_cast<float>(n - 1);
  switch (pos) {
    case CARDPOS_P1_HAND: return Place{-1091.5f + 126.0f * k, -621, 120};
    case CARDPOS_P2_HAND: return opponent_hand_place(n - 1);
    case CARDPOS_SLOT: {
      auto sp = slot_position(slot);
      if (!sp) return std::nullopt;
      return Place{sp->x + 17.0f * k, sp->y, 0};
    }
    default:
      if (pos >= CARDPOS_P1_KWANG && pos <= CARDPOS_P2_P) {
        // The depth n + 50 exceeds every 10 + i that relayout_place gives this pile, so the
        // landing card lies above the cards already laid out.
        return Place{pile_first_x(pos) + landing_step(pos, n) * k, pile_y(pos), n + 50};
      }
      return std::nullopt;
  }
}

std::optional<Place> relayout_place(std::int32_t pos, int i, int n, int slot) {
  if (i < 0 || i >= n) return std::nullopt;
  const float fi = static_cast<float>(i);
  switch (pos) {
    case CARDPOS_P1_HAND: return Place{-1091.5f + 126.0f * fi, -621, 120};
    case CARDPOS_P2_HAND: return opponent_hand_place(i);
    case CARDPOS_DECK: return Place{-603.0f - 0.5f * fi, -269.0f + 0.5f * fi, 30 + i};
    case CARDPOS_SLOT: {
      auto sp = slot_position(slot);
      if (!sp) return std::nullopt;
      return Place{sp->x + 17.0f * fi, sp->y, 50 + i};
    }
    default:
      if (pos >= CARDPOS_P1_KWANG && pos <= CARDPOS_P2_P) {
        return Place{pile_first_x(pos) + relayout_step(pos, n) * fi, pile_y(pos), 10 + i};
      }
      return std::nullopt;
  }
}

}  // namespace gostop::match
