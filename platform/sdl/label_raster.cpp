/*
 * Builds a text picture in stages: coloured runs are cut into code points, these are wrapped into
 * lines, and neighbours of one colour are joined again into segments. Each segment is then
 * rasterised on its own and composited at a running x. Wrapping works on code points so that a
 * break can fall inside a run without splitting a character or losing its colour.
 */
#include "platform/sdl/label_raster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/sdl/canvas.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/text_raster.h"

namespace gostop::platform::sdl {
namespace {

// One code point of the text with the colour of its run.
struct Glyph {
  std::string bytes;
  Colour colour;
};

std::vector<Glyph> split_glyphs(const std::vector<ColouredRun>& runs) {
  std::vector<Glyph> out;
  for (const ColouredRun& run : runs) {
    const std::string& t = run.text;
    for (std::size_t i = 0; i < t.size();) {
      const unsigned char lead = static_cast<unsigned char>(t[i]);
      // The lead byte tells the UTF-8 length: 0xEA >> 4 is 0xE, so three bytes. A stray
      // continuation byte is taken as one glyph, which keeps the loop moving.
      std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
      // A sequence cut short at the end of a run takes just the bytes that are left.
      len = std::min(len, t.size() - i);
      out.push_back({t.substr(i, len), run.colour});
      i += len;
    }
  }
  return out;
}

// A stretch of one line drawn in one colour.
struct Segment {
  std::string text;
  Colour colour;
};
using Line = std::vector<Segment>;

int line_width(TTF_Font* font, const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += glyphs[i].bytes;
  return text_width(font, s);
}

Line make_line(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  Line line;
  for (std::size_t i = from; i < to; ++i) {
    if (!line.empty() && line.back().colour == glyphs[i].colour) {
      line.back().text += glyphs[i].bytes;
    } else {
      line.push_back({glyphs[i].bytes, glyphs[i].colour});
    }
  }
  return line;
}

std::vector<Line> break_lines(TTF_Font* font, const std::vector<Glyph>& glyphs, int wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The bound is inclusive so that a text ending in "\n" still gets its last, empty line.
  while (start <= glyphs.size()) {
    std::size_t end = start;
    while (end < glyphs.size() && glyphs[end].bytes != "\n") ++end;
    // [start, end) is one paragraph; wrap it.
    std::size_t from = start;
    if (wrap > 0) {
      while (from < end && line_width(font, glyphs, from, end) > wrap) {
        // Longest prefix that fits, at least one glyph.
        std::size_t fit = from + 1;
        while (fit < end && line_width(font, glyphs, from, fit + 1) <= wrap) ++fit;
        std::size_t cut = fit;
        // Walks back from the longest fit to a space on either side of the cut. If four glyphs of
        // "ab cd" fit, k = 3 finds the space and the lines are "ab " and "cd". With no space
        // found, the cut stays at the fit, at least one glyph on, so the outer loop always
        // advances.
        for (std::size_t k = fit; k > from + 1; --k) {
          if (glyphs[k - 1].bytes == " " || (k < end && glyphs[k].bytes == " ")) {
            cut = k;
            break;
          }
        }
        lines.push_back(make_line(glyphs, from, cut));
        from = cut;
        while (from < end && glyphs[from].bytes == " ") ++from;
      }
    }
    lines.push_back(make_line(glyphs, from, end));
    if (end >= glyphs.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

RgbaImage rasterise_label(FontSet& fonts, const std::vector<ColouredRun>& runs, const LabelLayout& layout) {
  TTF_Font* font = fonts.font(layout.font_pixels, layout.bold);
  if (!font || runs.empty()) return {};
  const std::vector<Glyph> glyphs = split_glyphs(runs);
  if (glyphs.empty()) return {};
  const int outline = std::max(0, layout.outline_pixels);
  // If this font cannot be opened, the outline pass is skipped and the text is still drawn.
  TTF_Font* edge_font = outline > 0 ? fonts.font(layout.font_pixels, layout.bold, outline) : nullptr;

  const std::vector<Line> lines = break_lines(font, glyphs, layout.wrap_pixels);
  const int skip = std::max(1, TTF_FontLineSkip(font));
  std::vector<int> widths;
  int widest = 0;
  for (const Line& line : lines) {
    int w = 0;
    // Summed per segment, just as x advances while drawing, so the alignment matches what is
    // drawn.
    for (const Segment& s : line) w += text_width(font, s.text);
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  if (widest == 0) return {};
  const int pad = outline;
  const float w_px = static_cast<float>(widest + 2 * pad);
  const float h_px = static_cast<float>(skip * static_cast<int>(lines.size()) + 2 * pad);
  // One unit is one pixel here, and no fonts are needed because only finished pictures are
  // composited.
  Canvas canvas(w_px, h_px, 1, nullptr);

  // All outlines go down before any fill; otherwise the edge of one segment would cover the
  // letters of the one before it.
  for (int pass = edge_font ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t li = 0; li < lines.size(); ++li) {
      int x = pad;
      if (layout.align == TextAlign::centre) x += (widest - widths[li]) / 2;
      if (layout.align == TextAlign::right) x += widest - widths[li];
      const int y = pad + skip * static_cast<int>(li);
      for (const Segment& s : lines[li]) {
        if (pass == 0) {
          Colour c = layout.outline_colour;
          // Rasterised opaque, since the outline's alpha is applied in the composite and would
          // otherwise count twice.
          RgbaImage edge = rasterise_text(edge_font, s.text, {c.r, c.g, c.b, 1});
          canvas.composite(edge, x - outline, y - outline, c.a);
        } else {
          canvas.composite(rasterise_text(font, s.text, {s.colour.r, s.colour.g, s.colour.b, 1}), x, y);
        }
        x += text_width(font, s.text);
      }
    }
  }
  return canvas.take_image();
}

}  // namespace gostop::platform::sdl
