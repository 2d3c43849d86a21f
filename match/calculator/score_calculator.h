#pragma once
// The rules calculator of gostop-sim --score: one player's piles against the opponent's, with
// the Go, shake and nagari counters; prints the score lines and the final score.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match/cards.h"

namespace gostop::match {

// A player's piles as the calculator reads them.
struct CalculatorPiles {
  std::vector<Serial> bright, animal, ribbon, junk;
};

// Parses "bright=0,8,44 animal=4,12,29 ribbon=1,5,9 junk=2,3,41". Every pile may be left out or
// empty ("bright="). On failure returns nullopt and sets `error`: an unknown pile name, a value
// that is not a card (0 to 50), a card given twice, or a card in a pile of another kind (32 may lie
// among the animals or the junk).
std::optional<CalculatorPiles> parse_calculator_piles(std::string_view text, std::string& error);

// Runs the calculator with its options (without the program name):
//   --score "<piles>" [--vs "<piles>"] [--go N] [--vs-go N] [--shake N] [--nagari 0/2/4/8]
// Prints the score label's lines, the multiplier label's lines, then "score H shown S multiplier M".
// Returns 0, or 2 after printing "error: ..." for bad input.
int run_score_calculator(std::span<const std::string> args, std::ostream& out);

}  // namespace gostop::match
