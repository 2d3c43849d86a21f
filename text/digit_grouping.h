// Numbers written with their digits grouped by three, as the labels show money and counts.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::text {

// The value's digits grouped by three with "," ("0" for zero, a leading "-" for a negative value,
// the most negative one included).
std::string group_digits(std::int64_t value);

}  // namespace gostop::text
