#pragma once
// The piles of one side of the table model as the scoring functions read them.

#include "match/score/piles.h"
#include "match/table/table_model.h"

namespace gostop::match {

inline PilesView piles_view(const Table& t, Side s) {
  return PilesView{t.pile(s, Kind::bright), t.pile(s, Kind::animal), t.pile(s, Kind::ribbon), t.pile(s, Kind::junk)};
}

}  // namespace gostop::match
