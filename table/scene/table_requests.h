// What the table sends or asks for when the player decides: the match controller fills these in with
// its request builders, so the presentation never includes the network layer.
#pragma once

#include <cstdint>
#include <functional>

#include "match/cards.h"

namespace gostop::table {

class BtnCard;

// Requests of the table's dialogs and hooks into the match controller. An empty one does nothing.
struct TableRequests {
  // req_PutCard(unique, card, card2, card3, board card)
  std::function<void(std::int64_t, match::Serial, match::Serial, match::Serial, match::Serial)> put_card;
  // req_PutCardShake(card, shake1, shake2, shake3)
  std::function<void(match::Serial, match::Serial, match::Serial, match::Serial)> put_card_shake;
  std::function<void(int)> four_card_choice;                  // req_4CardChoice(1 play on / 0 stop)
  std::function<void(std::int64_t, int)> go_stop;             // req_GoStop(unique, 1 Go / 0 Stop)
  std::function<void(std::int64_t, int)> ninth_card_move;     // req_9CardMove(unique, 1 / 0)
  std::function<void()> room_out;                             // req_RoomOut
  std::function<void(std::int64_t)> money_steal;              // req_MoneySteal(amount)
  // The touch handler of a local hand card during the local turn (the rules of what a touch does
  // belong to the match controller).
  std::function<void(BtnCard&)> hand_card_touched;
  // The turn timer ran out: the first hand card was touched for the player (the controller counts
  // the absence).
  std::function<void()> turn_timed_out;
  // The phone's vibration (only asked when the vibration setting is on).
  std::function<void()> vibrate;
  // Whether an opponent is seated (money steals are asked for only then).
  std::function<bool()> opponent_seated;
};

}  // namespace gostop::table
