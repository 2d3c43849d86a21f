#pragma once
// A card play: what one card-play reply does to the table. The result lists the moves in
// the order they were made (each already applied to the table), the events of the play with
// their board slot and start time, and how the turn goes on: the capture step, a choice
// between two board cards, or the same player again after a played bonus card.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/play/put_card_message.h"
#include "match/play/turn_state.h"
#include "match/score/effects.h"
#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

// An effect the play starts, on a board slot, at a time after the reply (ms).
struct PlayEvent {
  Collection_Animation effect = ANI_BOMB;
  int slot = -1;
  std::int64_t at_ms = 0;
  bool operator==(const PlayEvent&) const = default;
};

enum class PlayOutcome {
  capture,        // the capture step runs after capture_delay_ms
  choice_needed,  // the flipped card could take either candidate; the turn waits for a choice
  bonus_played,   // a bonus card was played: the same player plays again
  rejected,       // the message does not fit the table; nothing changed
};

struct CardPlay {
  PlayOutcome outcome = PlayOutcome::rejected;
  std::string error;  // why a message was rejected
  std::vector<stCARDMOVE> moves;
  std::vector<PlayEvent> events;

  // capture
  std::int64_t capture_delay_ms = 0;  // D
  bool zzok = false;
  bool ddadak = false;
  bool first_double = false;  // more than one match with nine cards left in the hand

  // choice_needed
  Serial candidate1 = kNoCard;
  Serial candidate2 = kNoCard;
  std::int64_t choice_delay_ms = 0;

  // bonus_played
  bool hand_was_empty = false;  // before the draw: no steal, only the scores are recounted
  Serial drawn = kNoCard;       // the card drawn (TurnCard1, 52 when unknown to this side)
  Serial append_to_client_hand = kNoCard;  // TurnCard1 for the list of a client-played opponent

  // ppuk and first-ppuk results
  bool ppuk = false;
  bool first_ppuk = false;
  bool bomb = false;
};

struct PlayContext {
  Side player = Side::local;    // who played (the reply's field 0, seen from this table)
  bool client_played = false;   // the player is an opponent whose connection was lost and whom this side plays
};

// Carries out one card-play reply (SetCardPut, steps 2 to 10) on the table and turn state.
// Call store_choice first, as the reply handler does. A message that does not fit the
// table (card not in the hand, bad bomb, missing or illegal board choice, flips the deck
// cannot supply) is rejected before anything changes.
CardPlay SetCardPut(Table& t, TurnState& s, const PlayContext& ctx, const PutCardMessage& m);
// The same into `out`, which is emptied first and keeps the storage of its lists (a caller
// running many plays reuses one result).
void SetCardPut(Table& t, TurnState& s, const PlayContext& ctx, const PutCardMessage& m, CardPlay& out);

// The flips a server names for a play from its full model: the deck's top card for a played
// bonus card (the draw), else the top cards down to the first that is not a bonus card, at most
// four. -1 where unused.
std::array<Serial, 4> flips_from_deck(const Table& full, Serial played);

// Serials that count as single junk for the capture choice (CheckPCard).
bool CheckPCard(Serial s);

}  // namespace gostop::match
