#pragma once
// The opening board tidy: cards of one month gathered into one slot, bonus cards on the
// board sent to the first player's junk pile and replaced from the deck.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

// The replacement cards still owed (strDivideZoker), oldest first.
class DivideZoker {
 public:
  DivideZoker() = default;
  explicit DivideZoker(std::vector<Serial> cards) : cards_(std::move(cards)) {}
  // Takes and removes the first entry only; kNoCard when none is left.
  Serial take_first();
  bool empty() const { return cards_.empty(); }
  const std::vector<Serial>& cards() const { return cards_; }
  // "s|s|s|" as the match controller keeps it.
  std::string text() const;

 private:
  std::vector<Serial> cards_;
};

// One examination of the board (DivideCheckBoard) and what it did.
struct OpeningRound {
  std::vector<stCARDMOVE> gather_moves;       // board to board, started at once
  std::vector<stCARDMOVE> bonus_moves;        // bonus cards to the first player's junk pile
  std::vector<stCARDMOVE> replacement_moves;  // TurnDivideDeckCard deals, k-th after k * 100 ms
  std::vector<std::int64_t> replacement_at_ms;
  // Milliseconds until the board is examined again; 0 when the tidy is done.
  std::int64_t next_check_ms = 0;
};

// Runs one examination on the table and applies its moves. `local_first` names the side
// whose junk pile receives the bonus cards.
OpeningRound DivideCheckBoard(Table& t, bool local_first, DivideZoker& zoker);

// One replacement deal (TurnDivideDeckCard): the first owed card from the deck to the lowest
// empty slot. Applies it and returns the move, or nothing when no card is owed or none fits.
std::vector<stCARDMOVE> TurnDivideDeckCard(Table& t, DivideZoker& zoker);

// Repeats the examination until no bonus card is left on the board (at most four rounds:
// there are three bonus cards).
std::vector<OpeningRound> tidy_opening_board(Table& t, bool local_first, DivideZoker& zoker);

// For a server: the replacement cards a full model's board will need, taken from the top of
// its deck in the order they are dealt (at most three). The table is not changed.
std::vector<Serial> replacements_needed(const Table& full, bool local_first);
// The same, tidying a copy in `scratch` (whose lists keep their storage from call to call).
std::vector<Serial> replacements_needed(const Table& full, bool local_first, Table& scratch);

}  // namespace gostop::match
