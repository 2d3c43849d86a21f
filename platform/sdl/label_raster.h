// Lays out a coloured, possibly wrapped and outlined text into one picture.
#pragma once

#include <vector>

#include "platform/sdl/png_writer.h"
#include "platform/ui/colour_marks.h"
#include "platform/ui/label.h"

namespace gostop::platform::sdl {

class FontSet;

// How a label's text is set, in pixels of the picture.
struct LabelLayout {
  int font_pixels = 24;
  bool bold = false;
  int outline_pixels = 0;  // 0 = no outline
  Colour outline_colour{0, 0, 0, 1};
  int wrap_pixels = 0;     // break lines to this width (0 = only at "\n")
  TextAlign align = TextAlign::centre;
};

// The runs drawn line by line: "\n" starts a line, and with a wrap width a line breaks at the last
// space that fits (or between characters when a word alone is too wide). Lines are aligned within
// the widest one. Run colours are drawn opaque; the caller applies the alpha. Empty for empty text
// or without a font.
RgbaImage rasterise_label(FontSet& fonts, const std::vector<ColouredRun>& runs, const LabelLayout& layout);

}  // namespace gostop::platform::sdl
