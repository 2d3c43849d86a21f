#pragma once
// Decimal numbers with thousands separators ("1,024"), as the result dialog writes scores.

#include <cstdint>
#include <string>

namespace gostop::match {

std::string group_thousands(std::int64_t value);

}  // namespace gostop::match
