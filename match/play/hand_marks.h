#pragma once
// The marks of the local hand at the start of a turn (SetCardState): which cards capture,
// which are safe to throw, which could shake or bomb, which are mission cards.

#include <array>
#include <span>
#include <vector>

#include "match/table/table_model.h"

namespace gostop::match {

struct HandMarks {
  bool isfirstput = false;    // livecard: captures
  bool issafecard = false;    // deadcard
  bool ismysafecard = false;  // deadcards
  bool ismission = false;     // mission
  bool isbomb = false;        // bomb
  bool isshake = false;       // bell
  bool operator==(const HandMarks&) const = default;
};

// Marks for each card of `hand` (same order). `mission` holds the serials of the mission strip.
// Bomb dummies and bonus cards get no marks besides the mission mark.
std::vector<HandMarks> SetCardState(std::span<const Serial> hand, const Table& t,
                                    const std::array<bool, kMonthCount>& arCheckMonth,
                                    std::span<const Serial> mission);
// The same into `marks` (resized to the hand, its storage kept).
void SetCardState(std::span<const Serial> hand, const Table& t, const std::array<bool, kMonthCount>& arCheckMonth,
                  std::span<const Serial> mission, std::vector<HandMarks>& marks);

}  // namespace gostop::match
