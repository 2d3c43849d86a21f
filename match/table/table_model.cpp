#include "match/table/table_model.h"

#include <algorithm>

namespace gostop::match {

int Table::dummies(Side s) const {
  const auto& h = hand(s);
  return static_cast<int>(std::count(h.begin(), h.end(), kBombDummy));
}

Table reset_table(Knowledge knowledge) {
  Table t;
  reset_table_into(t, knowledge);
  return t;
}

void reset_table_into(Table& t, Knowledge knowledge) {
  t.knowledge = knowledge;
  for (auto& h : t.hands) h.clear();
  for (auto& p : t.piles) p.clear();
  for (auto& slot : t.slots) slot.clear();
  t.board.clear();
  t.selection.clear();
  t.deck.clear();
  for (Serial s = 0; s < kRealCardCount; ++s) t.deck.push_back(knowledge == Knowledge::full ? s : kFaceDown);
}

Table table_with_deck(std::vector<Serial> deck) {
  Table t;
  t.knowledge = Knowledge::full;
  t.deck = std::move(deck);
  return t;
}

int board_count_of_month(const Table& t, int month_index) {
  int n = 0;
  for (const auto& c : t.board) {
    if (is_month_card(c.serial) && c.serial / 4 == month_index) ++n;
  }
  return n;
}

std::vector<Serial> board_cards_of_month(const Table& t, int month_index) {
  std::vector<Serial> out;
  for (const auto& c : t.board) {
    if (is_month_card(c.serial) && c.serial / 4 == month_index) out.push_back(c.serial);
  }
  return out;
}

int slot_of(const Table& t, Serial s) {
  for (const auto& c : t.board) {
    if (c.serial == s) return c.slot;
  }
  return -1;
}

int first_slot_of_month(const Table& t, int month_index) {
  for (const auto& c : t.board) {
    if (is_month_card(c.serial) && c.serial / 4 == month_index) return c.slot;
  }
  return -1;
}

int CheckNotCardBoard(const Table& t) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (t.slots[static_cast<size_t>(i)].empty()) return i;
  }
  return -1;
}

bool board_empty(const Table& t) { return t.board.empty(); }

void sort_hand(std::vector<Serial>& hand) { std::sort(hand.begin(), hand.end()); }

namespace {

bool valid_destination(const stCARDMOVE& m) {
  if (m.nTO_POS < CARDPOS_P1_HAND || m.nTO_POS > CARDPOS_SLOT) return false;
  if (m.nTO_POS == CARDPOS_SLOT && (m.nBOARDINDEX < 0 || m.nBOARDINDEX >= kSlotCount)) return false;
  return true;
}

// Index of the card to take from the opponent's hand in a seat view: the serial is first
// written into the last card that is not a bomb dummy. The whole hand is searched: a hand
// ending in three or more dummies (two bombs) still gives up its real card, so this view
// keeps the same table as the player's own.
std::optional<size_t> take_from_hidden_hand(std::vector<Serial>& h, Serial s) {
  for (size_t i = h.size(); i-- > 0;) {
    if (h[i] != kBombDummy) {
      h[i] = s;
      break;
    }
  }
  auto it = std::find(h.begin(), h.end(), s);
  if (it == h.end()) return std::nullopt;
  return static_cast<size_t>(it - h.begin());
}

// Finds (without removing) the card a record takes from its source, writing the serial into
// a face-down card of a seat view where the card is hidden. Returns the index, or nullopt.
std::optional<size_t> find_in_source(Table& t, const stCARDMOVE& m) {
  const Serial s = m.serial();
  switch (m.nFROM_POS) {
    case CARDPOS_P1_HAND:
    case CARDPOS_P2_HAND: {
      Side side = m.nFROM_POS == CARDPOS_P1_HAND ? Side::local : Side::opponent;
      auto& h = t.hand(side);
      if (side == Side::opponent && t.knowledge == Knowledge::seat_view && s != kFaceDown) {
        return take_from_hidden_hand(h, s);
      }
      auto it = std::find(h.begin(), h.end(), s);
      if (it == h.end()) return std::nullopt;
      return static_cast<size_t>(it - h.begin());
    }
    case CARDPOS_DECK: {
      auto& d = t.deck;
      if (d.empty()) return std::nullopt;
      if (s == kFaceDown) return d.size() - 1;
      for (size_t i = d.size(); i-- > 0;) {
        if (d[i] == s) return i;
      }
      for (size_t i = d.size(); i-- > 0;) {
        if (d[i] == kFaceDown) {
          d[i] = s;
          return i;
        }
      }
      return std::nullopt;
    }
    case CARDPOS_SLOT: {
      for (size_t i = 0; i < t.board.size(); ++i) {
        if (t.board[i].serial == s) return i;
      }
      return std::nullopt;
    }
    default: {
      if (!is_pile_pos(m.nFROM_POS)) return std::nullopt;
      auto& p = t.pile(m.nFROM_POS);
      auto it = std::find(p.begin(), p.end(), s);
      if (it == p.end()) return std::nullopt;
      return static_cast<size_t>(it - p.begin());
    }
  }
}

}  // namespace

bool apply_move(Table& t, const stCARDMOVE& m, Side turn) {
  if (m.nMOVETYPE == CARDMOVE_DELETE) {
    auto& h = t.hand(turn);
    for (size_t i = h.size(); i-- > 0;) {
      if (h[i] == kBombDummy) {
        h.erase(h.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  if (m.nMOVETYPE == CARDMOVE_CREATE) {
    t.hand(turn).push_back(kBombDummy);
    return true;
  }
  // A destination outside the groups would leave the card in no list at all: refuse it.
  if (!valid_destination(m)) return false;
  // The search writes a serial into a face-down card only when it then finds that card,
  // so a failed search leaves the table as it was.
  const auto found = find_in_source(t, m);
  if (!found) return false;
  const size_t idx = *found;

  Serial card = kNoCard;
  switch (m.nFROM_POS) {
    case CARDPOS_P1_HAND:
    case CARDPOS_P2_HAND: {
      auto& h = t.hand(m.nFROM_POS == CARDPOS_P1_HAND ? Side::local : Side::opponent);
      card = h[idx];
      h.erase(h.begin() + static_cast<std::ptrdiff_t>(idx));
      break;
    }
    case CARDPOS_DECK:
      card = t.deck[idx];
      t.deck.erase(t.deck.begin() + static_cast<std::ptrdiff_t>(idx));
      break;
    case CARDPOS_SLOT: {
      BoardCard bc = t.board[idx];
      card = bc.serial;
      t.board.erase(t.board.begin() + static_cast<std::ptrdiff_t>(idx));
      auto& slot = t.slots[static_cast<size_t>(bc.slot)];
      auto it = std::find(slot.begin(), slot.end(), card);
      if (it != slot.end()) slot.erase(it);
      break;
    }
    default: {
      auto& p = t.pile(m.nFROM_POS);
      card = p[idx];
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(idx));
      break;
    }
  }

  switch (m.nTO_POS) {
    case CARDPOS_P1_HAND: t.hand(Side::local).push_back(card); break;
    case CARDPOS_P2_HAND: t.hand(Side::opponent).push_back(card); break;
    case CARDPOS_DECK: t.deck.push_back(card); break;
    case CARDPOS_SLOT:
      t.board.push_back({card, m.nBOARDINDEX});
      t.slots[static_cast<size_t>(m.nBOARDINDEX)].push_back(card);
      break;
    default: t.pile(m.nTO_POS).push_back(card); break;
  }
  return true;
}

int apply_moves(Table& t, const std::vector<stCARDMOVE>& moves, Side turn) {
  int n = 0;
  for (const auto& m : moves) n += apply_move(t, m, turn) ? 1 : 0;
  return n;
}

}  // namespace gostop::match
