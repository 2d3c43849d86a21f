#include "match/score/score_rules.h"

#include <array>
#include <cstdint>

namespace gostop::match {
namespace {

constexpr int kBaseCount = 4;  // animals and ribbons score beyond this many
constexpr int kJunkBase = 9;   // junk scores beyond this count
constexpr int kSetPoints = 3;
constexpr int kGodoriPoints = 5;

// The cards of a pile as bits (serials 0..63); other values hold no card of any set.
std::uint64_t card_bits(std::span<const Serial> pile) {
  std::uint64_t bits = 0;
  for (Serial s : pile) {
    if (s >= 0 && s < 64) bits |= std::uint64_t{1} << s;
  }
  return bits;
}

template <std::size_t N>
constexpr std::uint64_t set_bits(const std::array<Serial, N>& cards) {
  std::uint64_t bits = 0;
  for (Serial c : cards) bits |= std::uint64_t{1} << c;
  return bits;
}

constexpr std::uint64_t kGodoriBits = set_bits(kGodori);
constexpr std::uint64_t kRedBits = set_bits(kRedRibbons);
constexpr std::uint64_t kBlueBits = set_bits(kBlueRibbons);
constexpr std::uint64_t kGrassBits = set_bits(kGrassRibbons);

bool holds_all(std::uint64_t pile_bits, std::uint64_t set) { return (pile_bits & set) == set; }

// What the rules read of the piles, gathered in one pass over each pile.
struct PileFacts {
  int brights = 0;  // bright points
  bool godori = false;
  int animals = 0;
  bool red = false, blue = false, grass = false;
  int ribbons = 0;
  int junk = 0;
};

PileFacts facts_of(const PilesView& piles) {
  PileFacts f;
  f.brights = bright_points(piles.bright);
  f.godori = holds_all(card_bits(piles.animal), kGodoriBits);
  f.animals = static_cast<int>(piles.animal.size());
  const std::uint64_t ribbons = card_bits(piles.ribbon);
  f.red = holds_all(ribbons, kRedBits);
  f.blue = holds_all(ribbons, kBlueBits);
  f.grass = holds_all(ribbons, kGrassBits);
  f.ribbons = static_cast<int>(piles.ribbon.size());
  f.junk = junk_count(piles.junk);
  return f;
}

// Walks the rules in their listed order, calling `add(rule, points, number)` for each rule
// that scores; `number` is the value its line shows. Shared by the quick count and the count
// with lines, so the two can never disagree.
template <typename Add>
void tally(const PileFacts& f, Add&& add) {
  if (f.brights > 0) add(ScoreRule::brights, f.brights);
  if (f.godori) add(ScoreRule::godori, kGodoriPoints);
  if (f.animals > kBaseCount) add(ScoreRule::animals, f.animals - kBaseCount);
  if (f.red) add(ScoreRule::red_ribbons, kSetPoints);
  if (f.blue) add(ScoreRule::blue_ribbons, kSetPoints);
  if (f.grass) add(ScoreRule::grass_ribbons, kSetPoints);
  if (f.ribbons > kBaseCount) add(ScoreRule::ribbons, f.ribbons - kBaseCount);
  if (f.junk > kJunkBase) add(ScoreRule::junk, f.junk - kJunkBase);
}

std::string line_text(ScoreRule rule, int points) {
  switch (rule) {
    case ScoreRule::brights: return "광 " + std::to_string(points) + "점";
    case ScoreRule::godori: return "고도리 5점";
    case ScoreRule::animals: return "열끗 " + std::to_string(points) + "점";
    case ScoreRule::red_ribbons: return "홍단 3점";
    case ScoreRule::blue_ribbons: return "청단 3점";
    case ScoreRule::grass_ribbons: return "초단 3점";
    case ScoreRule::ribbons: return "띠 " + std::to_string(points) + "점";
    case ScoreRule::junk: return "피 " + std::to_string(points) + "점";
    case ScoreRule::go: return "고 " + std::to_string(points) + "점";
  }
  return {};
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
  int points = 0;
  tally(facts_of(piles), [&](ScoreRule, int p) { points += p; });
  return points;
}

PileScore score_of(const PilesView& piles) {
  PileScore result;
  tally(facts_of(piles), [&](ScoreRule rule, int p) {
    result.points += p;
    result.lines.push_back(ScoreLine{rule, p, line_text(rule, p)});
  });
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
