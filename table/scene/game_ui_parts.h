// The parts of the game scene's ui tree, each built under the scene root "Game_UI".
#pragma once

#include "platform/ui/node.h"

namespace gostop::table {

// "EFFECTS": every effect object, hidden.
void build_effects(platform::Node& root);
// "POPUP": the decision dialogs and waiting notices, hidden.
void build_dialogs(platform::Node& root);
// "P_RESULT": the result dialog, parked off screen.
void build_result(platform::Node& root);

}  // namespace gostop::table
