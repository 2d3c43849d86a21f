// Plain-text tables for the operator's terminal: columns padded to their widest cell, Korean and
// other wide characters counted as two columns, long cells cut with "…".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::server {

// The terminal columns `text` (UTF-8) takes.
std::size_t display_width(std::string_view text);

// A header line, a rule and one line per row; a cell wider than `max_cell` columns is cut. Line breaks
// in a cell are shown as spaces.
std::string format_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                         std::size_t max_cell = 40);

}  // namespace gostop::server
