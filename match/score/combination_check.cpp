/*
 * Decides which effects a capture sets off by looking at both the cards just captured and the
 * piles that already include them. A pile alone is never enough: some captured card must belong to
 * the group concerned, which keeps an old set from being announced again on an unrelated capture.
 * The seven-animal flag goes in with the input and comes back updated, and the caller has to carry
 * it to the next check.
 */
#include "match/score/combination_check.h"

#include <algorithm>

namespace gostop::match {
namespace {

constexpr int kMungddaAnimals = 7;
constexpr std::array<Serial, 6> kOtherAnimals{16, 20, 24, 32, 36, 45};

bool any_of_cards(std::span<const Serial> captured, std::span<const Serial> cards) {
  return std::any_of(captured.begin(), captured.end(), [&](Serial c) { return pile_holds(cards, c); });
}

struct SetRule {
  const std::array<Serial, 3>* cards;
  bool in_animals;  // the set lies in the animal pile (godori), else in the ribbon pile
  Collection_Animation complete;
  Collection_Animation chance;
  Collection_Animation warning;
};

}  // namespace

bool mungdda_played_after(const CombinationInput& in) {
  if (in.mungdda_played) return true;
  // Seven or more animals count, not exactly seven, because one capture can take the pile past
  // that number. The line below then asks for an animal among the captured cards.
  if (static_cast<int>(in.player_piles.animal.size()) < kMungddaAnimals) return false;
  return any_of_cards(in.captured, kGodori) || any_of_cards(in.captured, kOtherAnimals);
}

CombinationEffects check_combinations(const CombinationInput& in) {
  CombinationEffects out;
  out.mungdda_played = in.mungdda_played;
  out.placement = in.player == Side::local ? 0 : 1;

  const bool bright = any_of_cards(in.captured, kBrights);

  // A third bright gives the three-bright effect, and a later capture without a bright stays
  // silent although the pile still holds three.
  if (bright) {
    switch (in.player_piles.bright.size()) {
      case 3: out.effects.push_back(ANI_TGWANG); break;
      case 4: out.effects.push_back(ANI_FGWANG); break;
      case 5: out.effects.push_back(ANI_OGWANG); break;
      default: break;
    }
  }
  // The incoming flag is tested first because mungdda_played_after also returns true for an effect
  // that has already played.
  if (!out.mungdda_played && mungdda_played_after(in)) {
    out.mungdda_played = true;
    out.effects.push_back(ANI_MUNGDDA);
  }

  const std::array<SetRule, 4> sets{{
      {&kGodori, true, ANI_GODORI, ANI_GODORICHANCE, ANI_GODORIWARNING},
      {&kGrassRibbons, false, ANI_CHODAN, ANI_CHODANCHANCE, ANI_CHODANWARNING},
      {&kBlueRibbons, false, ANI_CHUNGDAN, ANI_CHUNGDANCHANCE, ANI_CHUNGDANWARNING},
      {&kRedRibbons, false, ANI_HONGDAN, ANI_HONGDANCHANCE, ANI_HONGDANWARNING},
  }};
  for (const SetRule& set : sets) {
    if (!any_of_cards(in.captured, *set.cards)) continue;
    const auto mine = set.in_animals ? in.player_piles.animal : in.player_piles.ribbon;
    const auto theirs = set.in_animals ? in.other_piles.animal : in.other_piles.ribbon;
    // Only cards of this set are counted, so other animals or ribbons in the pile don't matter.
    const int i = pile_holds_count(mine, *set.cards);
    const int j = pile_holds_count(theirs, *set.cards);
    // Two cards held with none on the other side means the third can still be won. If the other
    // player holds it (i = 2, j = 1), the set is out of reach and nothing is shown.
    if (i == 3) {
      out.effects.push_back(set.complete);
    } else if (i == 2 && j == 0) {
      // The same threat is a chance when the local player made it and a warning when the opponent
      // did.
      out.effects.push_back(in.player == Side::local ? set.chance : set.warning);
    }
  }
  return out;
}

}  // namespace gostop::match
