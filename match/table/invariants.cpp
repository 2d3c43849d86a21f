#include "match/table/invariants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace gostop::match {

namespace {

// Counts every serial met while walking the table and keeps the first breach found.
struct Census {
  std::array<int, kRealCardCount> seen{};
  int face_down = 0;
  std::string error;

  void add(Serial s, const char* where, bool face_down_allowed, bool dummy_allowed) {
    if (!error.empty()) return;
    if (s == kFaceDown) {
      if (!face_down_allowed) error = std::string("face-down card in ") + where;
      ++face_down;
      return;
    }
    if (s == kBombDummy) {
      if (!dummy_allowed) error = std::string("bomb dummy in ") + where;
      return;
    }
    if (!is_real_card(s)) {
      error = std::string("bad serial ") + std::to_string(s) + " in " + where;
      return;
    }
    if (++seen[static_cast<size_t>(s)] > 1) {
      error = "card " + std::to_string(s) + " twice (again in " + where + ")";
    }
  }
};

bool pile_accepts(std::int32_t pos, Serial s) {
  auto kind = kind_of(s);
  if (!kind) return false;
  const int pile_kind = (pos - 2) / 2 * 2 + 2;
  if (static_cast<int>(*kind) == pile_kind) return true;
  // The ninth-month animal may be moved into the junk pile.
  return s == kNinthMonthAnimal && pile_kind == static_cast<int>(Kind::junk);
}

// The same checks as check_invariants without building any text: true when the table is
// consistent. A table it refuses is examined again by the full check, which names the breach.
bool quickly_consistent(const Table& t) {
  const bool view = t.knowledge == Knowledge::seat_view;
  std::uint64_t seen = 0;
  int face_down = 0;
  auto real = [&](Serial s) {
    if (!is_real_card(s)) return false;
    const std::uint64_t bit = std::uint64_t{1} << s;
    if ((seen & bit) != 0) return false;
    seen |= bit;
    return true;
  };
  auto in_hand = [&](Serial s, bool face_down_allowed) {
    if (s == kBombDummy) return true;
    if (s == kFaceDown) {
      ++face_down;
      return face_down_allowed;
    }
    return real(s);
  };
  for (Serial s : t.hand(Side::local)) {
    if (!in_hand(s, false)) return false;
  }
  for (Serial s : t.hand(Side::opponent)) {
    if (!in_hand(s, view)) return false;
  }
  for (Serial s : t.deck) {
    if (s == kFaceDown && view) {
      ++face_down;
    } else if (!real(s)) {
      return false;
    }
  }
  for (const auto& b : t.board) {
    if (!real(b.serial)) return false;
  }
  for (int p = CARDPOS_P1_KWANG; p <= CARDPOS_P2_P; ++p) {
    const int pile_kind = (p - 2) / 2 * 2 + 2;
    for (Serial s : t.pile(p)) {
      if (!real(s)) return false;
      // pile_accepts for a real card: its own kind, or the ninth-month animal among the junk.
      if (static_cast<int>(kind_of_real(s)) != pile_kind &&
          !(s == kNinthMonthAnimal && pile_kind == static_cast<int>(Kind::junk))) {
        return false;
      }
    }
  }
  const int known = std::popcount(seen);
  if (!view && known != kRealCardCount) return false;
  if (known + face_down != kRealCardCount) return false;
  size_t in_slots = 0;
  std::array<std::uint64_t, kSlotCount> slot_cards{};  // the serials below 64 each slot lists
  for (size_t i = 0; i < t.slots.size(); ++i) {
    in_slots += t.slots[i].size();
    for (Serial s : t.slots[i]) {
      if (s >= 0 && s < 64) slot_cards[i] |= std::uint64_t{1} << s;
    }
  }
  if (in_slots != t.board.size()) return false;
  for (const auto& b : t.board) {
    // Board serials are real cards here, so the bit test is the search of the slot's list.
    if (b.slot < 0 || b.slot >= kSlotCount) return false;
    if ((slot_cards[static_cast<size_t>(b.slot)] >> b.serial & 1U) == 0) return false;
  }
  return true;
}

}  // namespace

std::string check_invariants(const Table& t) {
  if (quickly_consistent(t)) return {};
  const bool view = t.knowledge == Knowledge::seat_view;
  Census c;
  for (Serial s : t.hand(Side::local)) c.add(s, "local hand", false, true);
  for (Serial s : t.hand(Side::opponent)) c.add(s, "opponent hand", view, true);
  for (Serial s : t.deck) c.add(s, "deck", view, false);
  for (const auto& b : t.board) c.add(b.serial, "board", false, false);
  for (int p = CARDPOS_P1_KWANG; p <= CARDPOS_P2_P; ++p) {
    for (Serial s : t.pile(p)) {
      c.add(s, "pile", false, false);
      if (c.error.empty() && !pile_accepts(p, s)) {
        c.error = "card " + std::to_string(s) + " in pile " + std::to_string(p);
      }
    }
  }
  if (!c.error.empty()) return c.error;

  int known = 0;
  for (int n : c.seen) known += n;
  if (!view && known != kRealCardCount) {
    return "full model holds " + std::to_string(known) + " cards, not 51";
  }
  if (known + c.face_down != kRealCardCount) {
    return "table holds " + std::to_string(known + c.face_down) + " cards, not 51";
  }

  // Board order and slot lists hold the same cards, each in the slot the board names.
  size_t in_slots = 0;
  for (int i = 0; i < kSlotCount; ++i) in_slots += t.slots[static_cast<size_t>(i)].size();
  if (in_slots != t.board.size()) return "slot lists and board order disagree in size";
  for (const auto& b : t.board) {
    if (b.slot < 0 || b.slot >= kSlotCount) return "board card in bad slot";
    const auto& slot = t.slots[static_cast<size_t>(b.slot)];
    if (std::find(slot.begin(), slot.end(), b.serial) == slot.end()) {
      return "card " + std::to_string(b.serial) + " not in its slot " + std::to_string(b.slot);
    }
  }
  return {};
}

}  // namespace gostop::match
