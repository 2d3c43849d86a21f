/*
 * Lays out text tables for a terminal by counting columns instead of bytes. format_table first
 * passes the row cells through fit, then takes each column's width from the widest resulting cell,
 * and last writes the header, the rule and the rows with padding. Both fit and display_width walk
 * the text with code_point and ask wide whether a character takes one column or two, so cutting
 * and padding use the same measure.
 */
#include "server/admin/admin_table.h"

#include <algorithm>

namespace gostop::server {

namespace {

// One code point of UTF-8 starting at `i`: its value and its length (a bad byte counts as itself).
std::pair<char32_t, std::size_t> code_point(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 1 || i + length > text.size()) return {lead, 1};
  // Drops the length bits of the lead byte, then adds six bits per following byte. For EA B0 80
  // the length is 3 and the mask 0x0F: 0xA, then 0x2B0, then 0xAC00, a Hangul syllable.
  char32_t value = lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return {value, length};
}

bool wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// The cell on one line, cut to `max` columns.
std::string fit(std::string_view text, std::size_t max) {
  std::string out;
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, length] = code_point(text, i);
    const std::size_t w = wide(c) ? 2 : 1;
    // Tested before the character is added, so a text of exactly max columns comes back whole.
    if (width + w > max) {
      while (width + 1 > max && !out.empty()) {  // room for the ellipsis
        out.pop_back();
        width = display_width(out);
      }
      return out + "…";
    }
    if (c == '\n' || c == '\r' || c == '\t') {
      out += ' ';
    } else {
      out.append(text.substr(i, length));
    }
    width += w;
    i += length;
  }
  return out;
}

}  // namespace

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, length] = code_point(text, i);
    width += wide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

std::string format_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                         std::size_t max_cell) {
  std::vector<std::vector<std::string>> cells;
  cells.push_back(header);
  for (const auto& row : rows) {
    std::vector<std::string> line;
    // The header sets the number of columns: a short row is filled with empty cells and surplus
    // cells are dropped. Header cells themselves are not cut.
    for (std::size_t c = 0; c < header.size(); ++c) line.push_back(fit(c < row.size() ? row[c] : "", max_cell));
    cells.push_back(std::move(line));
  }
  std::vector<std::size_t> widths(header.size(), 0);
  for (const auto& line : cells) {
    for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], display_width(line[c]));
  }
  std::string out;
  auto add_line = [&](const std::vector<std::string>& line) {
    std::string text;
    for (std::size_t c = 0; c < line.size(); ++c) {
      text += line[c];
      // Pads by columns, with two spaces between cells. In a column of width 6, a cell of two
      // Hangul syllables takes 4 columns, though 6 bytes, and gets 6 - 4 + 2 = 4 spaces. The last
      // cell gets none, so lines have no padding at the end.
      if (c + 1 < line.size()) text += std::string(widths[c] - display_width(line[c]) + 2, ' ');
    }
    out += text + "\n";
  };
  add_line(cells[0]);
  std::string rule;
  for (std::size_t c = 0; c < widths.size(); ++c) rule += std::string(widths[c], '-') + (c + 1 < widths.size() ? "  " : "");
  out += rule + "\n";
  for (std::size_t r = 1; r < cells.size(); ++r) add_line(cells[r]);
  return out;
}

}  // namespace gostop::server
