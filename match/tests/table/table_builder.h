#pragma once
// Builds full-knowledge tables for tests: hands, slots and piles as given, the deck's top
// cards as given, and every other card of the 51 at the bottom of the deck.

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "match/table/table_model.h"

namespace gostop::match::testing {

struct TableLayout {
  std::vector<Serial> local{};
  std::vector<Serial> opponent{};
  std::vector<std::pair<int, std::vector<Serial>>> slots{};  // filled in this order (board order)
  std::vector<std::pair<std::int32_t, std::vector<Serial>>> piles{};
  std::vector<Serial> deck_top{};  // last is the top
};

inline Table build_table(const TableLayout& layout) {
  Table t;
  t.knowledge = Knowledge::full;
  std::vector<bool> used(kRealCardCount, false);
  auto mark = [&](Serial s) {
    if (is_real_card(s)) used[static_cast<size_t>(s)] = true;
  };
  t.hand(Side::local) = layout.local;
  t.hand(Side::opponent) = layout.opponent;
  for (Serial s : layout.local) mark(s);
  for (Serial s : layout.opponent) mark(s);
  for (const auto& [slot, cards] : layout.slots) {
    for (Serial s : cards) {
      t.slots[static_cast<size_t>(slot)].push_back(s);
      t.board.push_back({s, slot});
      mark(s);
    }
  }
  for (const auto& [pos, cards] : layout.piles) {
    for (Serial s : cards) {
      t.pile(pos).push_back(s);
      mark(s);
    }
  }
  for (Serial s : layout.deck_top) mark(s);
  for (Serial s = 0; s < kRealCardCount; ++s) {
    if (!used[static_cast<size_t>(s)]) t.deck.push_back(s);
  }
  t.deck.insert(t.deck.end(), layout.deck_top.begin(), layout.deck_top.end());
  return t;
}

}  // namespace gostop::match::testing
