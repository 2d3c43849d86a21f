#include "match/play/touch.h"

#include <algorithm>

#include "match/play/card_play.h"

namespace gostop::match {

TouchAction touch_hand_card(std::span<const Serial> hand, const Table& t, Serial card, const HandMarks& marks) {
  TouchAction a;
  a.card = card;
  std::vector<Serial> month_cards;
  for (Serial h : hand) {
    if (same_month(h, card)) month_cards.push_back(h);
  }
  const size_t H = month_cards.size();
  if ((H == 3 || H == 4) && !marks.isbomb && (marks.isshake || H == 4)) {
    a.kind = TouchAction::Kind::shake;
    for (size_t i = 0; i < 3; ++i) a.shown[i] = month_cards[i];
    return a;
  }
  if (is_month_card(card)) {
    auto board = board_cards_of_month(t, card / 4);
    if (board.size() == 2) {
      a.kind = TouchAction::Kind::capture_choice;
      a.choice1 = board[0];
      a.choice2 = board[1];
      return a;
    }
  }
  a.kind = TouchAction::Kind::put;
  if (marks.isbomb) {
    std::vector<Serial> partners;
    for (Serial h : month_cards) {
      if (h != card) partners.push_back(h);
    }
    if (partners.size() >= 2) {
      a.CardPut2 = partners[0];
      a.CardPut3 = partners[1];
    }
  }
  return a;
}

Serial SetPChoice(Serial Card1, Serial Card2) {
  if (CheckPCard(Card1) && CheckPCard(Card2)) return Card1;
  return kNoCard;
}

}  // namespace gostop::match
