#include "match/score/score_rules.h"

namespace gostop::match {
namespace {

constexpr int kBaseCount = 4;  // animals and ribbons score beyond this many
constexpr int kJunkBase = 9;   // junk scores beyond this count
constexpr int kSetPoints = 3;
constexpr int kGodoriPoints = 5;

struct RuleTally {
  int points = 0;
  std::vector<ScoreLine>* lines = nullptr;

  void add(ScoreRule rule, int p, std::string text) {
    points += p;
    if (lines != nullptr) lines->push_back(ScoreLine{rule, p, std::move(text)});
  }
};

bool holds_all(std::span<const Serial> pile, const std::array<Serial, 3>& set) {
  return pile_holds_count(pile, set) == 3;
}

// Shared by the quick count and the count with lines, so the two can never disagree.
void tally(const PilesView& piles, RuleTally& t) {
  const bool with_text = t.lines != nullptr;
  const int brights = bright_points(piles.bright);
  if (brights > 0) {
    t.add(ScoreRule::brights, brights, with_text ? "광 " + std::to_string(brights) + "점" : std::string{});
  }
  if (holds_all(piles.animal, kGodori)) t.add(ScoreRule::godori, kGodoriPoints, with_text ? "고도리 5점" : "");
  const int animals = static_cast<int>(piles.animal.size());
  if (animals > kBaseCount) {
    const int p = animals - kBaseCount;
    t.add(ScoreRule::animals, p, with_text ? "열끗 " + std::to_string(p) + "점" : std::string{});
  }
  if (holds_all(piles.ribbon, kRedRibbons)) t.add(ScoreRule::red_ribbons, kSetPoints, with_text ? "홍단 3점" : "");
  if (holds_all(piles.ribbon, kBlueRibbons)) t.add(ScoreRule::blue_ribbons, kSetPoints, with_text ? "청단 3점" : "");
  if (holds_all(piles.ribbon, kGrassRibbons)) t.add(ScoreRule::grass_ribbons, kSetPoints, with_text ? "초단 3점" : "");
  const int ribbons = static_cast<int>(piles.ribbon.size());
  if (ribbons > kBaseCount) {
    const int p = ribbons - kBaseCount;
    t.add(ScoreRule::ribbons, p, with_text ? "띠 " + std::to_string(p) + "점" : std::string{});
  }
  const int junk = junk_count(piles.junk);
  if (junk > kJunkBase) {
    const int p = junk - kJunkBase;
    t.add(ScoreRule::junk, p, with_text ? "피 " + std::to_string(p) + "점" : std::string{});
  }
}

}  // namespace

int bright_points(std::span<const Serial> bright_pile) {
  const int n = static_cast<int>(bright_pile.size());
  if (n >= 5) return 15;
  if (n < 3) return 0;
  if (n == 3 && pile_holds(bright_pile, kRainBright)) return 2;
  return n;
}

int score_points(const PilesView& piles) {
  RuleTally t;
  tally(piles, t);
  return t.points;
}

PileScore score_of(const PilesView& piles) {
  PileScore result;
  RuleTally t;
  t.lines = &result.lines;
  tally(piles, t);
  result.points = t.points;
  return result;
}

std::string dialog_label(std::span<const ScoreLine> lines) {
  std::string label;
  for (const ScoreLine& line : lines) {
    label += '\n';
    label += line.text;
  }
  return label;
}

}  // namespace gostop::match
