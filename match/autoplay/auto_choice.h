#pragma once
// The automatic choices: the capture choice between two board cards, the auto-mode hand
// card, and the plays of an opponent whose connection was lost and whom this side plays.

#include <optional>
#include <span>
#include <vector>

#include "match/autoplay/random.h"
#include "match/play/hand_marks.h"
#include "match/play/put_card_message.h"
#include "match/table/table_model.h"

namespace gostop::match {

// The auto capture choice between Card1 (left) and Card2 (right) of one month.
Serial auto_capture_choice(Serial Card1, Serial Card2);

// The auto-mode card choice (AutoMode): the index into `hand` (sorted by serial) of the card
// to touch, from the hand's marks. 0 for an empty hand.
size_t AutoMode(std::span<const Serial> hand, std::span<const HandMarks> marks);

// The client-played opponent's play (AutoUser): the first card of its hand list, with the
// first of exactly two board cards of its month as the board choice. Removes the card from
// the list. Nothing when the list is empty.
struct AutoUserPlay {
  Serial CardPut = kNoCard;
  Serial CardBoard = kNoCard;
};
std::optional<AutoUserPlay> AutoUser(std::vector<Serial>& lYourHandCard, const Table& t);

// The first-player pick in auto mode: a random selection card out of `count`, or, after the
// opponent took `taken`, a random other one.
int pick_selection_card(Random& rng, int count);
int pick_other_selection_card(Random& rng, int count, int taken);

// The client-played opponent's capture choice: the first candidate.
inline Serial AutoSelectCard(Serial candidate1, Serial) { return candidate1; }

}  // namespace gostop::match
