#pragma once
// Four cards of one month held at the deal: in a hand (a choice to stop or play on) or on
// the opening board.

#include <array>
#include <optional>
#include <span>

#include "match/table/table_model.h"

namespace gostop::match {

inline constexpr int kFourCardScore = 7;

// The four serials (in hand order) of the first month, 1 to 12, held four times in the
// hand; -1 four times when there is none (the four-card dialog still opens then).
std::array<Serial, 4> four_card_of_hand(std::span<const Serial> hand);
bool has_four_of_a_month(std::span<const Serial> hand);
// The first month index (serial / 4) with all four cards on the board, if any.
std::optional<int> board_four_of_a_month(const Table& t);

}  // namespace gostop::match
