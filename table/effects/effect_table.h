// The steps of every effect as data: for each effect, rows of (step, action), run by
// Animation_Manager::ANISTART in the order they are written.
//
// A row runs at its step, or at every step (kEveryStep). Frame rows (the actions from CountFrames
// on) run only while the shared Delay flag is on when they are reached, and not on the step that
// ended the effect. Parts are named by a suffix of the effect object's name ("_Char" of "CLEAN" is
// "CLEAN_Char"), or, without the leading '_', by their own name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/sound/sound_idx.h"
#include "match/score/effects.h"

namespace gostop::table {

enum class EffectAction : std::uint8_t {
  Voice,           // the effect's own voice call
  GoVoice,         // the call of the Go count (nGo), when it is 1 to 9
  FirstPpukVoice,  // the first-ppuk call when the player's hand holds nine cards, the ppuk call otherwise
  Open,            // the effect object shows
  Show,            // the part shows
  Hide,            // the part hides
  Fill,            // the part's fill amount becomes x
  Frame,           // the part's picture becomes the prefix and the number `limit`
  GoFrame,         // with a Go count of 1 to 9, the part's picture becomes "img_<count>" + sprite
  Place,           // the part moves to (x, y)
  PlayFrames,      // the part's frame animation starts
  ThrowBomb,       // the part flies from (x, y) over the board container to its own place in 0.7 s
  DelayOn,         // the shared Delay flag goes on
  DelayOff,        // and off
  TakeTurn,        // the effect remembers whose turn it is (nTempTurn)
  Vibrate,         // the phone vibrates
  Coins,           // the first-ppuk coins fly to the player whose turn was remembered
  FillByStep,      // the part fills x per step, counting steps modulo `limit`; full: the flag goes off
                   // and the effect leaves the queue
  FillTwoByStep,   // the two `parts` fill x per step one after the other, counting modulo `limit`; the
                   // second full: the flag goes off and the effect leaves the queue
  Timer,           // the turn timer's step
  LeaveQueue,      // the effect leaves the queue; its object stays shown
  End,             // the effect leaves the queue, its `parts` hide, then its object hides
  MoneySteal,      // the money steal of the first turn that follows this effect, if any
  CountFrames,     // frame row: picture = prefix + min((step - 1) / x + y, limit)
  CycleFrames,     // frame row: picture = prefix + cycle[(step - 1) % cycle length]
  CycleFramesIfShown,  // the same, for a part that is shown
  CycleMirror,     // frame row: the part is mirrored where cycle[(step - 1) % length] is '1'
};

// A row that runs at every step of its effect.
inline constexpr int kEveryStep = 0;

struct EffectRow {
  int step = kEveryStep;
  EffectAction action = EffectAction::Show;
  std::string_view part = {};
  std::string_view sprite = {};  // a picture prefix of Frame and frame rows (the effect's own when empty)
  std::string_view cycle = {};   // the digits of CycleFrames and CycleMirror
  float x = 0;
  float y = 0;
  int limit = 0;
  std::span<const std::string_view> parts = {};  // End: the parts hidden; FillTwoByStep: the two parts
};

// One effect: its rows, its voice call and the prefix of its pictures.
struct EffectScript {
  match::Collection_Animation effect;
  std::span<const EffectRow> rows;
  std::optional<app::SOUNDIDX> voice = std::nullopt;
  std::string_view frames = {};
};

// The scripts of effects 0 to 39, each at the index of its effect.
std::span<const EffectScript> effect_scripts();

// Whether the action is a frame row (runs only while the Delay flag is on).
constexpr bool is_frame_row(EffectAction a) { return a >= EffectAction::CountFrames; }

}  // namespace gostop::table
