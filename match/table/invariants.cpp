#include "match/table/invariants.h"

#include <algorithm>
#include <array>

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

}  // namespace

std::string check_invariants(const Table& t) {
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
