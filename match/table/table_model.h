#pragma once
// The table model: what lies where, in the orders the game defines.
// Positions are those of CARD_POS: side 0 is the model's local player, side 1 the opponent.
// A server keeps a full-knowledge model; a client keeps its own view, in which the
// opponent's hand and the deck hold face-down 52s.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "match/cards.h"
#include "match/score/piles.h"  // Side, other_side
#include "match/table/card_move.h"

namespace gostop::match {

constexpr int index_of(Side s) { return static_cast<int>(s); }
constexpr std::int32_t hand_pos(Side s) { return s == Side::local ? CARDPOS_P1_HAND : CARDPOS_P2_HAND; }
constexpr std::int32_t junk_pos(Side s) { return s == Side::local ? CARDPOS_P1_P : CARDPOS_P2_P; }
constexpr std::int32_t animal_pos(Side s) { return s == Side::local ? CARDPOS_P1_10 : CARDPOS_P2_10; }
constexpr bool is_pile_pos(std::int32_t pos) { return pos >= CARDPOS_P1_KWANG && pos <= CARDPOS_P2_P; }
// Side owning a pile position (even: local, odd: opponent).
constexpr Side pile_owner(std::int32_t pos) { return pos % 2 == 0 ? Side::local : Side::opponent; }

// Whose knowledge the model holds.
enum class Knowledge : std::int32_t {
  full,       // every serial known (the server)
  seat_view,  // the local side's view: opponent's hand and the deck are face-down 52s
};

inline constexpr int kSlotCount = 12;
inline constexpr int kMonthCount = 12;

// One card on the board, in board order, with the slot it lies in.
struct BoardCard {
  Serial serial = kNoCard;
  int slot = 0;
  bool operator==(const BoardCard&) const = default;
};

// The whole table: hands, board (board order and twelve ordered slots), piles, deck.
struct Table {
  Knowledge knowledge = Knowledge::full;
  std::array<std::vector<Serial>, 2> hands;           // by Side; bomb dummies held as 51
  std::array<std::vector<Serial>, 8> piles;           // by CARD_POS - 2
  std::vector<Serial> deck;                            // last element is the top
  std::vector<BoardCard> board;                        // board order (order of landing)
  std::array<std::vector<Serial>, kSlotCount> slots;   // each in slot order
  std::vector<int> selection;                          // first-player selection cards, by slot number

  std::vector<Serial>& hand(Side s) { return hands[static_cast<size_t>(index_of(s))]; }
  const std::vector<Serial>& hand(Side s) const { return hands[static_cast<size_t>(index_of(s))]; }
  // pos must be 2..9.
  std::vector<Serial>& pile(std::int32_t pos) { return piles[static_cast<size_t>(pos - 2)]; }
  const std::vector<Serial>& pile(std::int32_t pos) const { return piles[static_cast<size_t>(pos - 2)]; }
  const std::vector<Serial>& pile(Side s, Kind k) const {
    return pile(static_cast<std::int32_t>(k) + index_of(s));
  }
  int dummies(Side s) const;

  bool operator==(const Table&) const = default;
};

// A fresh table before a deal: 51 cards in the deck. A full model stacks 0..50 (in that
// order, callers shuffle), a seat view stacks 51 face-down cards.
Table reset_table(Knowledge knowledge);
// The same, reusing the lists of an existing table.
void reset_table_into(Table& t, Knowledge knowledge);
// A full model whose deck is the given order (last = top).
Table table_with_deck(std::vector<Serial> deck);

// Board queries (board order). Month cards only; bonus and face-down cards never count.
int board_count_of_month(const Table& t, int month_index);  // month_index = serial / 4
std::vector<Serial> board_cards_of_month(const Table& t, int month_index);
// Slot of the first board card (board order) with this serial, or -1.
int slot_of(const Table& t, Serial s);
// Slot of the first board card of a month in board order, or -1.
int first_slot_of_month(const Table& t, int month_index);
// The lowest slot with no card (CheckNotCardBoard), or -1 when all twelve hold cards.
int CheckNotCardBoard(const Table& t);
bool board_empty(const Table& t);

// Local hand re-layout order: ascending by serial.
void sort_hand(std::vector<Serial>& hand);

// Carries out one record on the model, as the move interpreter does with its lists.
// `turn` is the side whose turn it is (delete and create act on it).
// Returns false, changing nothing, when the record cannot be carried out: unknown source or
// destination, bad slot, or a card not found in its source.
bool apply_move(Table& t, const stCARDMOVE& move, Side turn);
// Carries out every record in order; returns how many were carried out.
int apply_moves(Table& t, const std::vector<stCARDMOVE>& moves, Side turn);

}  // namespace gostop::match
