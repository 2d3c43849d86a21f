// Reading a port number out of the line a program prints when it listens.
#pragma once

#include <string>

namespace gostop::testing {

// The number right after the first ":" that follows `label` in `line` (as in "main 127.0.0.1:4001"
// with the label "main "), or 0 when there is none or it is no port.
int port_after(const std::string& line, const std::string& label);

}  // namespace gostop::testing
