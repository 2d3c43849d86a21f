/*
 * Makes the choices of automatic play from fixed rules on month, position and hand marks, with no
 * look at the score. AutoMode sorts the hand into categories, settles on the most urgent one
 * present, and scans the first month found in it for a card to take or, failing that, to remember.
 * The other functions stand alone: one chooses between two board cards, one plays the front card
 * of an opponent's list, and two draw random selection cards.
 */
#include "match/autoplay/auto_choice.h"

namespace gostop::match {

// In months 1 to 7, 9 and 10 the card at position 2 is passed over: positions 2 and 3 give the 3,
// although 2 is lower. Month 12 passes over serial 46 in the same way. Months 8 and 11 go straight
// to the lower position, and Card1 wins a tie.
Serial auto_capture_choice(Serial Card1, Serial Card2) {
  const int month = month_of(Card1);
  const int p1 = position_of(Card1);
  const int p2 = position_of(Card2);
  if (month <= 7 || month == 9 || month == 10) {
    if (p1 == 2) return Card2;
    if (p2 == 2) return Card1;
  } else if (month == 12) {
    if (Card1 == 46) return Card2;
    if (Card2 == 46) return Card1;
  }
  return p1 <= p2 ? Card1 : Card2;
}

namespace {

// The values index the six-entry array in AutoMode and are not the priority, which is A, B, C, D,
// E, D2.
enum class Category { A, B, C, D2, E, D };

// The first mark that fits decides, so a card with both isfirstput and isshake is an A.
Category category_of(Serial card, const HandMarks& m) {
  if (m.isfirstput) return Category::A;
  if (is_bonus_card(card)) return Category::B;
  if (m.issafecard) return Category::C;
  if (m.ismysafecard) return Category::D2;
  if (m.isshake) return Category::E;
  return Category::D;
}

// take ends the scan at once, while remember lets a later card replace an earlier one.
enum class Step { take, remember, double_junk };

Step step_for(Category cat, int month, int p) {
  const bool like_one = month == 1 || month == 3 || month == 8;
  switch (cat) {
    case Category::A:
    case Category::C:
      if (like_one) return p == 2 ? Step::remember : Step::take;
      if (month == 11) return Step::take;
      if (month == 12) return (p == 1 || p == 4) ? Step::take : Step::remember;
      if (cat == Category::C) return Step::remember;
      return (p == 3 || p == 4) ? Step::take : Step::remember;
    case Category::B:
      return Step::take;
    case Category::D:
    case Category::D2:
      if (like_one) return p == 1 ? Step::remember : Step::take;
      if (month == 11) return p == 1 ? Step::remember : (p == 2 ? Step::double_junk : Step::take);
      if (month == 12) return p == 1 ? Step::remember : (p == 4 ? Step::double_junk : Step::take);
      return Step::take;
    case Category::E:
      if (month == 1 || month == 3) return Step::remember;
      if (month == 8 || month == 11) return (p == 3 || p == 4) ? Step::take : Step::remember;
      if (month == 12) return p == 2 ? Step::take : Step::remember;
      return Step::remember;
  }
  return Step::take;
}

}  // namespace

size_t AutoMode(std::span<const Serial> hand, std::span<const HandMarks> marks) {
  // An index of 0 is also a normal answer, so callers must rule out these cases themselves.
  if (hand.empty() || marks.size() != hand.size()) return 0;
  std::array<bool, 6> present{};
  for (size_t i = 0; i < hand.size(); ++i) present[static_cast<size_t>(category_of(hand[i], marks[i]))] = true;
  auto has = [&](Category c) { return present[static_cast<size_t>(c)]; };
  Category chosen = Category::D2;
  if (has(Category::A)) {
    chosen = Category::A;
  } else if (has(Category::B)) {
    chosen = Category::B;
  } else if (has(Category::C)) {
    chosen = Category::C;
  } else if (has(Category::D)) {
    chosen = Category::D;
  } else if (has(Category::E)) {
    chosen = Category::E;
  }

  size_t remembered = 0;
  int month = -1;
  for (size_t i = 0; i < hand.size(); ++i) {
    if (category_of(hand[i], marks[i]) != chosen) continue;
    const int m = month_of(hand[i]);
    // The first card of the chosen category fixes the month; cards of other months are skipped.
    if (month < 0) month = m;
    if (m != month) continue;
    switch (step_for(chosen, m, position_of(hand[i]))) {
      case Step::take:
        return i;
      case Step::remember:
        remembered = i;
        break;
      case Step::double_junk:
        // Keeps a remembered card directly before this one. In category D, month 11, positions 1
        // and 2 at indices 3 and 4 leave 3 remembered.
        if (!(i > 0 && remembered == i - 1)) remembered = i;
        break;
    }
  }
  return remembered;
}

int pick_selection_card(Random& rng, int count) { return rng.uniform(0, count); }

int pick_other_selection_card(Random& rng, int count, int taken) { return GetRandomInt(rng, taken, 0, count); }

std::optional<AutoUserPlay> AutoUser(std::vector<Serial>& lYourHandCard, const Table& t) {
  if (lYourHandCard.empty()) return std::nullopt;
  AutoUserPlay play;
  play.CardPut = lYourHandCard.front();
  lYourHandCard.erase(lYourHandCard.begin());
  if (play.CardPut != kBombDummy && is_month_card(play.CardPut)) {
    // Serial / 4 counts months from zero, so serial 13 looks up month index 3. With any number of
    // board cards but two, CardBoard stays kNoCard.
    auto board = board_cards_of_month(t, play.CardPut / 4);
    if (board.size() == 2) play.CardBoard = board[0];
  }
  return play;
}

}  // namespace gostop::match
