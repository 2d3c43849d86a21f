/*
 * Takes the ninth-month animal out of one pile, adds it to another and returns the record of that
 * move.
 */
#include "match/score/ninth_month_move.h"

#include <algorithm>

namespace gostop::match {

std::optional<stCARDMOVE> Set9PMove(Table& t, Side player) {
  std::vector<Serial>& animals = t.pile(animal_pos(player));
  const auto it = std::find(animals.begin(), animals.end(), kNinthMonthAnimal);
  if (it == animals.end()) return std::nullopt;
  // Erasing invalidates the iterator, so the lines below use the constant.
  animals.erase(it);
  t.pile(junk_pos(player)).push_back(kNinthMonthAnimal);
  return make_move(kNinthMonthAnimal, animal_pos(player), junk_pos(player), CARDMOVE_MOVE, 0, kNinthMoveMs);
}

}  // namespace gostop::match
