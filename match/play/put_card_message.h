#pragma once
// The card-play reply: who played, the played card or bomb, the chosen board card and up to
// four cards flipped from the deck.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/play/turn_state.h"

namespace gostop::match {

struct PutCardMessage {
  std::int64_t unique = 0;    // the player who played
  Serial CardPut = kNoCard;   // -1: the message completes a choice of the flipped card
  Serial CardPut2 = kNoCard;  // the other two cards of a bomb
  Serial CardPut3 = kNoCard;
  Serial CardBoard = kNoCard;  // the chosen board card
  std::array<Serial, 4> TurnCard{kNoCard, kNoCard, kNoCard, kNoCard};

  bool operator==(const PutCardMessage&) const = default;
};

// Reads the nine "|"-separated decimal fields. Card fields must be -1..52.
std::optional<PutCardMessage> parse_put_card(std::string_view text, std::string* error = nullptr);
std::string put_card_text(const PutCardMessage& m);

// What the reply handler does before the play: the chosen board card is stored for the
// flipped card when no card was played, else for the played card.
void store_choice(TurnState& s, const PutCardMessage& m);

}  // namespace gostop::match
