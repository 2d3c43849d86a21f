#pragma once
// Moving the ninth-month animal (32) from a player's animal pile to the junk pile, where it
// counts as a double junk, after the player said yes to the ninth-month question.

#include <cstdint>
#include <optional>

#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

inline constexpr std::int64_t kNinthMoveMs = 200;         // the card's move
inline constexpr std::int64_t kNinthRecountMs = 300;      // the player's score is recounted after this
inline constexpr std::int64_t kNinthCheckMs = 400;        // then the end-of-turn check runs again

// Set9PMove: moves 32 to the end of the player's junk pile and returns its move (type 2, start 0,
// 200 ms). Changes nothing and returns nullopt when 32 is not among the player's animals.
std::optional<stCARDMOVE> Set9PMove(Table& t, Side player);

}  // namespace gostop::match
