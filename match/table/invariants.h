#pragma once
// Consistency check of a table model: every one of the 51 cards in exactly one place,
// face-down cards only where the model's side cannot know the card, board order and
// slot lists agreeing, and every pile holding only cards of its kind.

#include <string>

#include "match/table/table_model.h"

namespace gostop::match {

// Empty when the table is consistent, else a description of the first breach found.
std::string check_invariants(const Table& t);

}  // namespace gostop::match
