#pragma once
// The final score of a winner: the pile score with the Go points, the Go multiplier, the
// penalties (gwang-bak, pi-bak, go-bak, mungdda), shakes, the nagari carry and the mission,
// with the lines and marks the result dialog shows.

#include <cstdint>
#include <string>
#include <vector>

#include "match/score/effects.h"
#include "match/score/piles.h"
#include "match/score/score_rules.h"

namespace gostop::match {

// What the final score of one player reads.
struct FinalScoreInput {
  PilesView player;            // the scorer's piles
  PilesView opponent;          // the other player's piles
  int go_count = 0;            // the scorer's Go count G
  bool opponent_called_go = false;  // the other player's Go mark is shown
  int shake_count = 0;         // the scorer's shakes and bombs
  int nagari = 0;              // nNagari: 0, 2, 4 or 8
  int mission_multiplier = 1;  // the mission's multiplier when it applies to this scorer, else 1
};

// The multipliers, in the order their lines are listed.
enum class MultiplierRule { go, gwang_bak, pi_bak, go_bak, mungdda, shake, nagari, mission };

// One multiplier line ("고 2배", "피박 2배"), without the leading line break.
struct MultiplierLine {
  MultiplierRule rule = MultiplierRule::go;
  std::int64_t factor = 1;
  std::string text;

  bool operator==(const MultiplierLine&) const = default;
};

// The marks the result dialog lights.
struct ResultMarks {
  bool go = false;  // "표시_" + G + "고" shown
  bool gwang_bak = false;
  bool pi_bak = false;
  bool go_bak = false;
  bool mungdda = false;
  bool shake = false;
  bool nagari = false;
  bool mission = false;
};

struct FinalScore {
  std::int64_t score = 0;       // h: the score that is paid
  std::int64_t shown = 0;       // S: the points shown before the multiplier
  std::int64_t multiplier = 1;  // M
  int go_count = 0;
  std::vector<ScoreLine> score_lines;            // the score label: Go points, then the pile rules
  std::vector<MultiplierLine> multiplier_lines;  // the multiplier label
  ResultMarks marks;
  std::vector<Collection_Animation> effects;     // penalty effects for the scorer, in order

  // "S점 X M배" with thousands separators.
  std::string result_label() const;
  // The Go mark's sprite, "표시_" + G + "고".
  std::string go_mark_sprite() const;
};

// Whether each penalty applies (also used by the simulator's counters).
bool gwang_bak_applies(const PilesView& player, const PilesView& opponent);
bool pi_bak_applies(const PilesView& player, const PilesView& opponent);
bool mungdda_applies(const PilesView& player);

// The Go multiplier 2^(G-2) for G of 3 and more, 1 below.
std::int64_t go_multiplier(int go_count);
// The shake multiplier 2^C for C of 1 and more, 1 for none.
std::int64_t shake_multiplier(int shake_count);

// The complete final score.
FinalScore final_score(const FinalScoreInput& in);

// The score alone (the Go/Stop offer and the simulator), equal to final_score(in).score.
std::int64_t final_score_points(const FinalScoreInput& in);

// The final score without any text: score, shown, multiplier, Go count, marks and effects as
// final_score(in) gives them, with no score or multiplier lines (a side that shows nothing).
FinalScore final_score_figures(const FinalScoreInput& in);

}  // namespace gostop::match
