#pragma once
// What touching a hand card during the local turn does: open the shake question, run the
// capture choice between two board cards, or play the card (a bomb with its two partners).

#include <array>
#include <span>

#include "match/play/hand_marks.h"
#include "match/table/table_model.h"

namespace gostop::match {

struct TouchAction {
  enum class Kind { shake, capture_choice, put } kind = Kind::put;
  Serial card = kNoCard;
  // shake: the three cards shown
  std::array<Serial, 3> shown{kNoCard, kNoCard, kNoCard};
  // capture_choice: the two board cards of the card's month, in board order
  Serial choice1 = kNoCard;
  Serial choice2 = kNoCard;
  // put: the request's fields
  Serial CardPut2 = kNoCard;
  Serial CardPut3 = kNoCard;
};

// The action for touching `card` of `hand` with its marks.
TouchAction touch_hand_card(std::span<const Serial> hand, const Table& t, Serial card, const HandMarks& marks);

// The capture choice (SetPChoice): two single junk are decided at once for Card1; otherwise
// a dialog asks. Returns the card chosen at once, or kNoCard when the dialog opens.
Serial SetPChoice(Serial Card1, Serial Card2);

}  // namespace gostop::match
