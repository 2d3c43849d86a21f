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
  const Side player = in.player;
  out.last_card = t.hand(player).empty();
  const Serial put = s.BoardPutCard;
  const Serial turn = s.BoardTurnCard;
  const bool with_bonus = bonus_counts(put, turn);
  bool bomb_rule = false;

  auto listed = [&](Serial c) {
    return std::find(out.steal_entries.begin(), out.steal_entries.end(), c) != out.steal_entries.end();
  };

  std::vector<Serial> slot;
  std::vector<Serial> take;
  slot.reserve(8);
  take.reserve(8);
  for (int slot_index = 0; slot_index < kSlotCount; ++slot_index) {
    if (bomb_rule) s.nBombCard = 0;
    const std::vector<Serial>& live = t.slots[static_cast<size_t>(slot_index)];
    if (live.empty()) continue;
    int n = 0;
    bool matched = false;
    bool counted_bonus = false;
    for (size_t i = 0; i < live.size(); ++i) {
      const Serial c = live[i];
      if (month_matches(c, put, turn)) {
        ++n;
        matched = true;
      } else if (is_bonus_card(c) && with_bonus) {
        counted_bonus = true;
        matched = !bonus_between(i, live.size());
      }
    }
    if (!matched) continue;
    slot = live;  // the slot changes as its cards are taken
    take.clear();
    auto take_bonus_once = [&]() {
      for (Serial c : slot) {
        if (is_bonus_card(c) && !listed(c) &&
            std::find(take.begin(), take.end(), c) == take.end()) {
          take.push_back(c);
        }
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
        take = slot;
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
          if (same_month(c, chosen) && (c == chosen || c == put || c == turn) &&
              std::find(take.begin(), take.end(), c) == take.end()) {
            take.push_back(c);
          }
        }
        take_bonus_once();
      }
    } else if (n == 1) {
      take_bonus_once();
    }

    for (Serial c : take) {
      if (is_bonus_card(c) && !listed(c)) out.steal_entries.push_back(c);
    }
    for (Serial c : take) {
      if (is_month_card(c)) s.arCheckMonth[static_cast<size_t>(c / 4)] = true;
      auto m = make_move(c, CARDPOS_SLOT, pile_for(c, player == Side::local), CARDMOVE_MOVE, 0, 200);
      if (apply_move(t, m, player)) {
        out.moves.push_back(m);
        out.captured.push_back(c);
      }
    }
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
  out.steal_list = format_steal_list(out.steal_entries);

  s.BoardPutCard = kNoCard;
  s.BoardSlectCard1 = kNoCard;
  s.BoardSlectCard2 = kNoCard;
  s.BoardTurnCard = kNoCard;
  out.first_double_voice = in.bFirst4Card;
  return out;
}

}  // namespace gostop::match
