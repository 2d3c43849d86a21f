// The ui tree of the game scene: the table, the card container, the player panels, the effect
// objects, the decision dialogs and the result dialog, with every name the controllers bind.
#pragma once

#include "platform/ui/node.h"

namespace gostop::table {

// Builds the whole game ui as a new child "Game_UI" of `parent` and returns it. Everything starts
// in its resting state: dialogs, effects, marks and counters hidden.
platform::Node& build_game_ui(platform::Node& parent);

}  // namespace gostop::table
