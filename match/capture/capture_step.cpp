#include "match/capture/capture_step.h"

#include <algorithm>

#include "match/steal/junk_steal.h"

namespace gostop::match {

namespace {

bool month_matches(Serial card, Serial put, Serial turn) {
  return !is_bonus_card(card) && (same_month(card, put) || same_month(card, turn));
}

// The played card was a bomb dummy (its serial / 4 is 12): bonus cards then count in a slot.
bool bonus_counts(Serial put, Serial turn) {
  return (put >= 0 && put / 4 == 12) || (turn >= 0 && turn / 4 == 12);
}

// A bonus card lying third in a 4-card slot, third or fourth in a 5-card slot, or third to
// fifth in a 6-card slot does not mark the slot as matched.
bool bonus_between(size_t index, size_t size) { return size >= 4 && index >= 2 && index + 2 <= size; }

}  // namespace

CaptureResult SetBoardMove(Table& t, TurnState& s, const CaptureInput& in) {
  CaptureResult out;
  SetBoardMove(t, s, in, out);
  return out;
}

void SetBoardMove(Table& t, TurnState& s, const CaptureInput& in, CaptureResult& out) {
  out.moves.clear();
  out.captured.clear();
  out.steal_entries.clear();
  out.board_cleared = false;
  const Side player = in.player;
  out.last_card = t.hand(player).empty();
  const Serial put = s.BoardPutCard;
  const Serial turn = s.BoardTurnCard;
  const bool with_bonus = bonus_counts(put, turn);
  bool bomb_rule = false;

  auto listed = [&](Serial c) {
    return std::find(out.steal_entries.begin(), out.steal_entries.end(), c) != out.steal_entries.end();
  };

  // The cards a slot gives are gathered at the end of `captured` (from `take_begin` on) and
  // kept there when their move is carried out, so the step needs no list of its own.
  std::vector<Serial>& take = out.captured;
  for (int slot_index = 0; slot_index < kSlotCount; ++slot_index) {
    if (bomb_rule) s.nBombCard = 0;
    // Nothing moves until the slot's cards are chosen, so the choice reads the live slot.
    const std::vector<Serial>& slot = t.slots[static_cast<size_t>(slot_index)];
    if (slot.empty()) continue;
    int n = 0;
    bool matched = false;
    bool counted_bonus = false;
    for (size_t i = 0; i < slot.size(); ++i) {
      const Serial c = slot[i];
      if (month_matches(c, put, turn)) {
        ++n;
        matched = true;
      } else if (is_bonus_card(c) && with_bonus) {
        counted_bonus = true;
        matched = !bonus_between(i, slot.size());
      }
    }
    if (!matched) continue;
    const size_t take_begin = take.size();
    auto taken = [&](Serial c) {
      return std::find(take.begin() + static_cast<std::ptrdiff_t>(take_begin), take.end(), c) != take.end();
    };
    auto take_bonus_once = [&]() {
      for (Serial c : slot) {
        if (is_bonus_card(c) && !listed(c) && !taken(c)) take.push_back(c);
      }
    };

    if (n == 2 || n == 4 || (n != 3 && counted_bonus)) {
      if (s.nBombCard == 1) {
        take_bonus_once();
        bomb_rule = true;
      } else if (counted_bonus && n == 1) {
        for (Serial c : slot) {
          if (is_bonus_card(c)) take.push_back(c);
        }
      } else if (s.nBombCard == 2) {
        for (Serial c : slot) {
          if (!is_bonus_card(c) || !listed(c)) take.push_back(c);
        }
        bomb_rule = true;
      } else {
        take.insert(take.end(), slot.begin(), slot.end());
      }
      if (n == 4 && !same_month(put, turn)) {
        const int month = is_month_card(slot.front()) ? slot.front() / 4 : -1;
        const int own = player == Side::local ? 1 : 2;
        out.steal_entries.push_back(2);
        if (month >= 0 && s.arCheckBbuk[static_cast<size_t>(month)] == own) out.steal_entries.push_back(2);
      }
    } else if (n == 3) {
      for (Serial chosen : {s.BoardSlectCard1, s.BoardSlectCard2}) {
        if (chosen == kNoCard) continue;
        if (std::find(slot.begin(), slot.end(), chosen) == slot.end()) continue;
        for (Serial c : slot) {
          if (same_month(c, chosen) && (c == chosen || c == put || c == turn) && !taken(c)) take.push_back(c);
        }
        take_bonus_once();
      }
    } else if (n == 1) {
      take_bonus_once();
    }

    for (size_t i = take_begin; i < take.size(); ++i) {
      const Serial c = take[i];
      if (is_bonus_card(c) && !listed(c)) out.steal_entries.push_back(c);
    }
    size_t kept = take_begin;
    for (size_t i = take_begin; i < take.size(); ++i) {
      const Serial c = take[i];
      if (is_month_card(c)) s.arCheckMonth[static_cast<size_t>(c / 4)] = true;
      auto m = make_move(c, CARDPOS_SLOT, pile_for(c, player == Side::local), CARDMOVE_MOVE, 0, 200);
      if (apply_move(t, m, player)) {
        out.moves.push_back(m);
        take[kept++] = c;
      }
    }
    take.resize(kept);
  }

  if (board_empty(t) && !t.hand(player).empty()) {
    out.board_cleared = true;
    out.steal_entries.push_back(3);
  }
  if (in.bZzok) out.steal_entries.push_back(4);
  if (in.bDdaDdak) out.steal_entries.push_back(5);
  if (out.last_card) out.steal_entries.clear();
  // The list holds eight entries; a turn cannot earn more than that.
  if (out.steal_entries.size() > static_cast<size_t>(kStealListLength)) out.steal_entries.resize(kStealListLength);
  format_steal_list(out.steal_entries, out.steal_list);

  s.BoardPutCard = kNoCard;
  s.BoardSlectCard1 = kNoCard;
  s.BoardSlectCard2 = kNoCard;
  s.BoardTurnCard = kNoCard;
  out.first_double_voice = in.bFirst4Card;
}

}  // namespace gostop::match
