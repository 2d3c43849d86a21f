// What the mouse player reads off the client's screen: the button a person would click next (the
// room of the lobby, an open dialog's button, a selection card, a hand card on the local turn), and a
// description of the screen for failure reports. Reading only: nothing here changes the client.
#pragma once

#include <string>
#include <vector>

#include "client/client.h"
#include "platform/ui/button.h"

namespace gostop::client::testing {

struct NextClick {
  const platform::Button* button = nullptr;  // null: nothing to click now (waiting)
  std::string why;                           // what the click is for ("room 2", "hand card 14", ...)
  std::string problem;                       // something must be clicked and cannot be: what and why
  // Every card the player could take instead at this moment (the free selection cards, the hand
  // cards at rest that accept touches), the chosen one among them; empty for other clicks.
  std::vector<const platform::Button*> choices;
};

// The next click for a player who enters the room of `room_type`, picks the first free selection
// card, plays the first hand card at rest that the table marks as taking a board card (else the
// first at rest), stops at every Go/Stop offer, takes the left card of a capture choice, and answers
// the ninth-month, shake and four-card questions and the dialogs the lobby opens by itself.
NextClick next_click(Client& client, int room_type);

// Whether the current game scene shows its result dialog.
bool result_dialog_shown(Client& client);
// Whether the current game scene runs the first-player pick (a game is about to be dealt).
bool first_player_pick_open(Client& client);

// The scene, the open overlay and dialogs, and in the game the turn, the hand, the selection cards
// and the decision dialogs and notices that show.
std::string describe_screen(Client& client);

}  // namespace gostop::client::testing
