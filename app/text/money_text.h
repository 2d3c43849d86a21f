// Money as the labels of the game show it: Korean unit text and comma-grouped digits.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::app {

// Styles of ConvertGameMoney.
inline constexpr int kMoneyWithUnit = 0;     // "1억 2345만냥"
inline constexpr int kMoneyPlain = 1;        // "1억 2345만"
inline constexpr int kMoneyHighlighted = 2;  // numbers wrapped in "[FFE383]" ... "[-]"

// The amount written with the units 만, 억 and 조, at most two units (the top one and the next lower
// one; anything below the lower unit is dropped). Amounts below 10,000, negative ones included, are
// plain digits. Any style other than 0, 1 or 2 gives the empty text.
std::string ConvertGameMoney(std::int64_t money, int unit_style);

// The amount in digits grouped by three with ","; zero and negative amounts give the empty text.
std::string GetStringMoney(std::int64_t money);

}  // namespace gostop::app
