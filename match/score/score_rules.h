#pragma once
// The points of a player's captured piles: brights, godori, animals, the three ribbon sets,
// ribbons and junk, with the lines the result dialog lists for each rule that scores.

#include <string>
#include <vector>

#include "match/score/piles.h"

namespace gostop::match {

// The scoring rules, in the order their lines are listed.
enum class ScoreRule { brights, godori, animals, red_ribbons, blue_ribbons, grass_ribbons, ribbons, junk, go };

// One scoring line: the rule, its points and its text ("광 2점"), without the line break the
// dialog label puts in front of every line.
struct ScoreLine {
  ScoreRule rule = ScoreRule::brights;
  int points = 0;
  std::string text;

  bool operator==(const ScoreLine&) const = default;
};

// The points of the piles and the line of every rule that scored.
struct PileScore {
  int points = 0;
  std::vector<ScoreLine> lines;
};

// Points of the brights alone: 3 brights with the rain bright 2, 3 or 4 brights their number,
// 5 brights 15, fewer than 3 nothing.
int bright_points(std::span<const Serial> bright_pile);

// Points of the piles without building any text (the running score after every move).
int score_points(const PilesView& piles);

// Points and lines, in the order brights, godori, animals, red, blue, grass ribbons, ribbons, junk.
PileScore score_of(const PilesView& piles);

// The label text of the lines as the result dialog shows it: every line preceded by "\n".
std::string dialog_label(std::span<const ScoreLine> lines);

}  // namespace gostop::match
