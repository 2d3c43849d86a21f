/*
 * Finds the label, then the next colon, and builds the port digit by digit.
 */
#include "testing/port_in_line.h"

namespace gostop::testing {

int port_after(const std::string& line, const std::string& label) {
  const auto at = line.find(label);
  if (at == std::string::npos) return 0;
  const auto colon = line.find(':', at + label.size() - 1);
  if (colon == std::string::npos) return 0;
  std::size_t end = colon + 1;
  int port = 0;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
    port = port * 10 + (line[end] - '0');
    // Checked after each digit, so a long run of digits returns 0 before the int can overflow.
    if (port > 65535) return 0;
    ++end;
  }
  return port;
}

}  // namespace gostop::testing
