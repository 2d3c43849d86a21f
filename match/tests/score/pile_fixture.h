#pragma once
// Owned piles for tests, sorted into their kind piles from one list of serials (32 goes to the
// animals unless listed as junk).

#include <initializer_list>
#include <vector>

#include "match/score/piles.h"

namespace gostop::match::testing {

struct OwnedPiles {
  std::vector<Serial> bright, animal, ribbon, junk;

  OwnedPiles() = default;
  // Cards sorted by kind; `junk_32` puts 32 in the junk pile.
  OwnedPiles(std::initializer_list<Serial> cards, bool junk_32 = false) {
    for (Serial c : cards) add(c, junk_32);
  }
  void add(Serial c, bool junk_32 = false) {
    if (c == kNinthMonthAnimal && junk_32) {
      junk.push_back(c);
      return;
    }
    switch (*kind_of(c)) {
      case Kind::bright: bright.push_back(c); break;
      case Kind::animal: animal.push_back(c); break;
      case Kind::ribbon: ribbon.push_back(c); break;
      case Kind::junk: junk.push_back(c); break;
    }
  }
  PilesView view() const { return PilesView{bright, animal, ribbon, junk}; }
};

}  // namespace gostop::match::testing
