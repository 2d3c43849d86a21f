#pragma once
// The scoring view of one side's four piles in a table model.

#include "match/score/piles.h"
#include "match/table/table_model.h"

namespace gostop::match {

inline PilesView piles_of(const Table& t, Side s) {
  return PilesView{t.pile(s, Kind::bright), t.pile(s, Kind::animal), t.pile(s, Kind::ribbon), t.pile(s, Kind::junk)};
}

}  // namespace gostop::match
