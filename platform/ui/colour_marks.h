// Colour marks in label texts: "[RRGGBB]" starts a colour, "[-]" returns to the one before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace gostop::platform {

// A stretch of text drawn in one colour.
struct ColouredRun {
  std::string text;
  Colour colour;
  friend bool operator==(const ColouredRun&, const ColouredRun&) = default;
};

// Splits `text` into runs. A mark "[RRGGBB]" (six hex digits, either case) pushes a colour (alpha
// taken from `base`); "[-]" pops back to the colour before it (at the base colour it does nothing).
// Marks may nest. Brackets that form no mark stay in the text. Adjacent runs of one colour merge;
// empty runs are dropped.
std::vector<ColouredRun> parse_colour_marks(std::string_view text, Colour base);

// The text without its colour marks.
std::string strip_colour_marks(std::string_view text);

}  // namespace gostop::platform
