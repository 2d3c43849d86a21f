/*
 * Turns a player's pile score into the final payable score by adding the Go points and then
 * applying each multiplier in a fixed order. One routine, compute, does this arithmetic for all
 * three entry points, so the full result, the figures without text and the bare score can't drift
 * apart. It keeps the paid score, the points before multiplying and the combined multiplier side
 * by side, and each step must update the ones it affects. All products saturate instead of
 * wrapping.
 */
#include "match/score/final_score.h"

#include <algorithm>

#include "match/score/number_text.h"
#include "match/score/saturating.h"

namespace gostop::match {
namespace {

constexpr int kMungddaAnimals = 7;
constexpr int kPiBakMinJunk = 10;     // the scorer needs at least this junk count
constexpr int kPiBakLoserMax = 6;     // the other player holds 1 to this many
constexpr int kMaxDoublings = 62;     // 2^62 still fits int64; beyond that the product saturates

std::int64_t power_of_two(int exponent) {
  std::int64_t r = 1;
  // The bound allows 63 doublings: 62 give 2^62, and one more saturates at the int64 maximum.
  // Larger exponents therefore return that same maximum without a longer loop, and an exponent of
  // 0 or less returns 1.
  for (int i = 0; i < std::min(exponent, kMaxDoublings + 1); ++i) r = saturating_mul(r, 2);
  return r;
}

// Applies the multipliers; with `out` set it also records the marks and effects, and with
// `with_text` the multiplier lines too.
std::int64_t compute(const FinalScoreInput& in, FinalScore* out, bool with_text) {
  const int g = std::max(in.go_count, 0);
  std::int64_t h = score_points(in.player);
  std::int64_t shown = h;
  std::int64_t mul = 1;
  // Every multiplier line reads its name, the factor and "배" ("고 2배", "광박 2배").
  auto add_line = [&](MultiplierRule rule, std::int64_t factor, const char* name) {
    // Callers that want no text still run every multiplier step; only the line is skipped.
    if (out == nullptr || !with_text) return;
    out->multiplier_lines.push_back(
        MultiplierLine{rule, factor, std::string(name) + " " + std::to_string(factor) + "배"});
  };

  // Go points and the Go multiplier. From the tenth Go on the doubling goes on, so a further Go
  // never lowers the score.
  if (g == 1 || g == 2) {
    // One or two Gos add points only: 7 points with two Gos make 9, and the multiplier stays 1.
    h += g;
    shown += g;
  } else if (g >= 3) {
    const std::int64_t factor = go_multiplier(g);
    // From the third Go the bonus stays at 2 points and is added before doubling: 7 points give (7
    // + 2) × 2 = 18 at three Gos and 36 at four. The points shown are 9 in both cases.
    h = saturating_mul(h + 2, factor);
    shown += 2;
    mul = saturating_mul(mul, factor);
    add_line(MultiplierRule::go, factor, "고");
  }

  auto penalty = [&](MultiplierRule rule, const char* name, bool ResultMarks::*mark, Collection_Animation effect,
                     bool has_effect) {
    // h and mul must be multiplied together, or the label's points times its multiplier would no
    // longer match the score paid.
    h = saturating_mul(h, 2);
    mul = saturating_mul(mul, 2);
    add_line(rule, 2, name);
    if (out != nullptr) {
      // The mark is passed as a pointer to member, so one lambda can light a different field for
      // each penalty.
      out->marks.*mark = true;
      if (has_effect) out->effects.push_back(effect);
    }
  };
  // Penalties stack: two that apply together make a factor of 4. Their order here sets the order
  // of the lines and effects.
  if (gwang_bak_applies(in.player, in.opponent)) {
    penalty(MultiplierRule::gwang_bak, "광박", &ResultMarks::gwang_bak, ANI_GWANGBAK, true);
  }
  if (pi_bak_applies(in.player, in.opponent)) {
    penalty(MultiplierRule::pi_bak, "피박", &ResultMarks::pi_bak, ANI_PEEBAK, true);
  }
  if (in.opponent_called_go) penalty(MultiplierRule::go_bak, "고박", &ResultMarks::go_bak, ANI_GOBAK, true);
  if (mungdda_applies(in.player)) {
    // Sets the mark and the line but queues no effect, so the effect argument is unused here.
    penalty(MultiplierRule::mungdda, "멍따", &ResultMarks::mungdda, ANI_MUNGDDA, false);
  }

  if (in.shake_count >= 1) {
    // Two shakes or bombs multiply by 4, three by 8.
    const std::int64_t factor = shake_multiplier(in.shake_count);
    h = saturating_mul(h, factor);
    mul = saturating_mul(mul, factor);
    add_line(MultiplierRule::shake, factor, "흔들기");
    if (out != nullptr) out->marks.shake = true;
  }
  // 0 means no carry and has to be skipped, since multiplying by it would wipe out the score.
  if (in.nagari != 0) {
    h = saturating_mul(h, in.nagari);
    mul = saturating_mul(mul, in.nagari);
    add_line(MultiplierRule::nagari, in.nagari, "나가리");
    if (out != nullptr) out->marks.nagari = true;
  }
  if (in.mission_multiplier > 1) {
    h = saturating_mul(h, in.mission_multiplier);
    mul = saturating_mul(mul, in.mission_multiplier);
    add_line(MultiplierRule::mission, in.mission_multiplier, "미션성공");
    if (out != nullptr) out->marks.mission = true;
  }

  if (out != nullptr) {
    out->score = h;
    out->shown = shown;
    out->multiplier = mul;
    out->go_count = g;
    out->marks.go = g >= 1;
  }
  return h;
}

}  // namespace

bool gwang_bak_applies(const PilesView& player, const PilesView& opponent) {
  // A single bright in the opponent's pile is enough to escape this penalty.
  return player.bright.size() >= 3 && opponent.bright.empty();
}

bool pi_bak_applies(const PilesView& player, const PilesView& opponent) {
  const int theirs = junk_count(opponent.junk);
  // An opponent with no junk at all is exempt, as is one with 7 or more; 10 junk against 6
  // applies.
  return theirs >= 1 && theirs <= kPiBakLoserMax && junk_count(player.junk) >= kPiBakMinJunk;
}

bool mungdda_applies(const PilesView& player) {
  return static_cast<int>(player.animal.size()) >= kMungddaAnimals;
}

// Three Gos give 2, four give 4 and five give 8.
std::int64_t go_multiplier(int go_count) { return go_count >= 3 ? power_of_two(go_count - 2) : 1; }

std::int64_t shake_multiplier(int shake_count) { return shake_count >= 1 ? power_of_two(shake_count) : 1; }

FinalScore final_score(const FinalScoreInput& in) {
  FinalScore result;
  const int g = std::max(in.go_count, 0);
  if (g == 1 || g == 2) {
    // Only one or two Gos get a line among the points; from three on, compute lists Go among the
    // multipliers. It is added before the pile lines so that it comes first in the label.
    result.score_lines.push_back(ScoreLine{ScoreRule::go, g, "고 " + std::to_string(g) + "점"});
  }
  PileScore piles = score_of(in.player);
  for (ScoreLine& line : piles.lines) result.score_lines.push_back(std::move(line));
  compute(in, &result, true);
  return result;
}

FinalScore final_score_figures(const FinalScoreInput& in) {
  FinalScore result;
  compute(in, &result, false);
  return result;
}

// A null result makes compute skip the marks, effects and text and do only the arithmetic.
std::int64_t final_score_points(const FinalScoreInput& in) { return compute(in, nullptr, false); }

std::string FinalScore::result_label() const {
  // Three Gos on 7 points with no other multiplier read "9점 X 2배".
  return group_thousands(shown) + "점 X " + group_thousands(multiplier) + "배";
}

std::string FinalScore::go_mark_sprite() const { return "표시_" + std::to_string(go_count) + "고"; }

}  // namespace gostop::match
