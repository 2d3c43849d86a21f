/*
 * Splits marked text into coloured pieces. One scanner, `walk_marks`, finds the marks and hands
 * each non-empty piece to a callback; one caller merges the pieces into runs, the other joins them
 * and ignores the colour. For example, "a[FF0000]b[-]c" yields "a" in the base colour, "b" in red
 * and "c" in the base colour again.
 */
#include "platform/ui/colour_marks.h"

namespace gostop::platform {

namespace {

// Walks `text`, calling `emit(piece, colour)` for each stretch between marks.
template <class Emit>
void walk_marks(std::string_view text, Colour base, Emit emit) {
  std::vector<Colour> stack;
  Colour current = base;
  std::size_t piece_start = 0;
  std::size_t i = 0;
  auto flush = [&](std::size_t end) {
    if (end > piece_start) emit(text.substr(piece_start, end - piece_start), current);
  };
  while (i < text.size()) {
    if (text[i] == '[') {
      if (text.compare(i, 3, "[-]") == 0) {
        flush(i);
        if (!stack.empty()) stack.pop_back();
        current = stack.empty() ? base : stack.back();
        i += 3;
        piece_start = i;
        continue;
      }
      // A colour mark takes 8 characters: '[' at i, digits at i + 1 to i + 6, ']' at i + 7. If the
      // digits don't parse, the bracket is passed over as plain text.
      if (i + 7 < text.size() && text[i + 7] == ']') {
        if (auto colour = Colour::from_hex(text.substr(i + 1, 6))) {
          flush(i);
          colour->a = base.a;
          stack.push_back(*colour);
          current = *colour;
          i += 8;
          piece_start = i;
          continue;
        }
      }
    }
    ++i;
  }
  flush(text.size());
}

}  // namespace

std::vector<ColouredRun> parse_colour_marks(std::string_view text, Colour base) {
  std::vector<ColouredRun> runs;
  walk_marks(text, base, [&](std::string_view piece, const Colour& colour) {
    if (!runs.empty() && runs.back().colour == colour) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), colour});
    }
  });
  return runs;
}

std::string strip_colour_marks(std::string_view text) {
  std::string plain;
  walk_marks(text, Colour{}, [&](std::string_view piece, const Colour&) { plain.append(piece); });
  return plain;
}

}  // namespace gostop::platform
