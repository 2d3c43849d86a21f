#include "match/play/touch.h"

#include <algorithm>

#include "match/play/card_play.h"

namespace gostop::match {

TouchAction touch_hand_card(std::span<const Serial> hand, const Table& t, Serial card, const HandMarks& marks) {
  TouchAction a;
  a.card = card;
  // The hand's cards of the card's month, in hand order: how many, the first three (shown by the
  // shake question) and the first two besides the card itself (a bomb's partners).
  size_t H = 0;
  std::array<Serial, 3> first{kNoCard, kNoCard, kNoCard};
  std::array<Serial, 2> partners{kNoCard, kNoCard};
  size_t partner_count = 0;
  for (Serial h : hand) {
    if (!same_month(h, card)) continue;
    if (H < first.size()) first[H] = h;
    ++H;
    if (h != card && partner_count < partners.size()) partners[partner_count++] = h;
  }
  if ((H == 3 || H == 4) && !marks.isbomb && (marks.isshake || H == 4)) {
    a.kind = TouchAction::Kind::shake;
    a.shown = first;
    return a;
  }
  if (is_month_card(card)) {
    std::array<Serial, 2> board{kNoCard, kNoCard};
    size_t on_board = 0;
    for (const BoardCard& c : t.board) {
      if (!is_month_card(c.serial) || c.serial / 4 != card / 4) continue;
      if (on_board < board.size()) board[on_board] = c.serial;
      ++on_board;
    }
    if (on_board == 2) {
      a.kind = TouchAction::Kind::capture_choice;
      a.choice1 = board[0];
      a.choice2 = board[1];
      return a;
    }
  }
  a.kind = TouchAction::Kind::put;
  if (marks.isbomb && partner_count >= 2) {
    a.CardPut2 = partners[0];
    a.CardPut3 = partners[1];
  }
  return a;
}

Serial SetPChoice(Serial Card1, Serial Card2) {
  if (CheckPCard(Card1) && CheckPCard(Card2)) return Card1;
  return kNoCard;
}

}  // namespace gostop::match
