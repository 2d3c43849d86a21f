// Whether a player's seat view shows what the server's full table holds for that seat.
#pragma once

#include <string>

#include "match/table/table_model.h"

namespace gostop::server::testing {

// Empty when the view agrees (board slots, all eight piles, the own hand, the opponent's hand size and
// the deck size), else what differs first. `seat_index` is 0 for seat 1, 1 for seat 2.
std::string compare_seat_view(const match::Table& full, const match::Table& view, int seat_index);

}  // namespace gostop::server::testing
