#pragma once
// A one-line text form of the whole table, for logs, traces and test comparisons.
// Form: "h0=3,12 h1=?,? s0=2,3 ... s11= p2=0 ... p9= d=?x21 b=2,3,..."
// Face-down cards are written "?", runs of them in the deck as "?xN".

#include <string>

#include "match/table/table_model.h"

namespace gostop::match {

std::string snapshot(const Table& t);

// The same form restricted to what both sides see alike: board slots and piles.
std::string public_snapshot(const Table& t);

}  // namespace gostop::match
