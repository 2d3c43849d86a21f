/*
 * Tidies the board after the deal: cards of a shared month are gathered into one slot, bonus cards
 * go to the junk pile of the side that plays first, and replacements are laid from the DivideZoker
 * list. tidy_opening_board repeats this round because a replacement can itself be a bonus card or
 * match a month on the board. Moves are applied to the table as they are made, so later steps see
 * their results. replacements_needed runs the same process on a copy to learn how many deck cards
 * it uses.
 */
#include "match/deal/opening_board.h"

#include <algorithm>
#include <array>

namespace gostop::match {

Serial DivideZoker::take_first() {
  if (cards_.empty()) return kNoCard;
  Serial s = cards_.front();
  cards_.erase(cards_.begin());
  return s;
}

std::string DivideZoker::text() const {
  std::string out;
  for (Serial s : cards_) out += std::to_string(s) + '|';
  return out;
}

namespace {

// Month 1..13 of a board card, bonus cards as 13.
int opening_month(Serial s) { return is_bonus_card(s) ? 13 : s / 4 + 1; }

}  // namespace

std::vector<stCARDMOVE> TurnDivideDeckCard(Table& t, DivideZoker& zoker) {
  Serial s = zoker.take_first();
  // An empty list, no slot to use or a move that can't be applied each give an empty result, so
  // the caller records no replacement.
  if (s == kNoCard) return {};
  int slot = CheckNotCardBoard(t);
  if (slot < 0) return {};
  auto m = make_move(s, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_DIVIDE, 0, 200, slot);
  if (!apply_move(t, m, Side::local)) return {};
  return {m};
}

OpeningRound DivideCheckBoard(Table& t, bool local_first, DivideZoker& zoker) {
  OpeningRound round;
  std::array<int, 14> count{};
  for (const auto& c : t.board) ++count[static_cast<size_t>(opening_month(c.serial))];

  for (int month = 1; month <= 13; ++month) {
    const int n = count[static_cast<size_t>(month)];
    // A single card has nothing to join, and four of a month are left where they lie. Bonus cards
    // count as month 13, so two or three of them are gathered too.
    if (n != 2 && n != 3) continue;
    // The month's cards as they lie before any of them moves (n of them, counted just above).
    std::array<BoardCard, 3> cards{};
    size_t found = 0;
    for (const auto& c : t.board) {
      if (opening_month(c.serial) == month && found < cards.size()) cards[found++] = c;
    }
    // The month's first card in board order keeps its slot and the others move to it.
    const int target = cards.front().slot;
    for (size_t i = 1; i < found; ++i) {
      if (cards[i].slot == target) continue;
      auto m = make_move(cards[i].serial, CARDPOS_SLOT, CARDPOS_SLOT, CARDMOVE_MOVE, 0, 200, target);
      if (apply_move(t, m, Side::local)) round.gather_moves.push_back(m);
    }
  }

  // Returning here skips setting next_check_ms, the value tidy_opening_board tests to decide
  // whether another round follows.
  if (count[13] == 0) return round;
  // The serials are copied first because the moves below take cards off the board, which must not
  // change while it is being iterated.
  std::vector<Serial> bonus;
  for (const auto& c : t.board) {
    if (is_bonus_card(c.serial)) bonus.push_back(c.serial);
  }
  if (bonus.empty()) return round;

  const std::int32_t junk = local_first ? CARDPOS_P1_P : CARDPOS_P2_P;
  for (Serial s : bonus) {
    auto m = make_move(s, CARDPOS_SLOT, junk, CARDMOVE_MOVE, 0, 200);
    if (apply_move(t, m, Side::local)) round.bonus_moves.push_back(m);
  }
  // The replacements run after the bonus moves have started, k * 100 ms apart.
  for (size_t k = 0; k < bonus.size(); ++k) {
    auto moves = TurnDivideDeckCard(t, zoker);
    for (const auto& m : moves) {
      round.replacement_moves.push_back(m);
      round.replacement_at_ms.push_back(static_cast<std::int64_t>(k) * 100);
    }
  }
  // Two bonus cards give 2 * 100 + 500 = 700 ms, while their replacements start at 0 and 100 ms
  // and take 200 ms each.
  round.next_check_ms = static_cast<std::int64_t>(bonus.size()) * 100 + 500;
  return round;
}

std::vector<OpeningRound> tidy_opening_board(Table& t, bool local_first, DivideZoker& zoker) {
  std::vector<OpeningRound> rounds;
  // With three different bonus cards, at most three rounds can move one away, which leaves a
  // fourth to gather the last replacements.
  for (int i = 0; i < 4; ++i) {
    rounds.push_back(DivideCheckBoard(t, local_first, zoker));
    if (rounds.back().next_check_ms == 0) break;
  }
  return rounds;
}

std::vector<Serial> replacements_needed(const Table& full, bool local_first) {
  Table scratch;
  return replacements_needed(full, local_first, scratch);
}

std::vector<Serial> replacements_needed(const Table& full, bool local_first, Table& scratch) {
  const bool any_bonus =
      std::any_of(full.board.begin(), full.board.end(), [](const BoardCard& c) { return is_bonus_card(c.serial); });
  if (!any_bonus) return {};
  scratch = full;
  Table& copy = scratch;
  std::vector<Serial> top;
  // Takes up to three cards from the back of the deck, top card first, in the order the
  // replacements will be used.
  for (size_t i = copy.deck.size(); i-- > 0 && top.size() < 3;) top.push_back(copy.deck[i]);
  DivideZoker zoker(top);
  const size_t before = zoker.cards().size();
  tidy_opening_board(copy, local_first, zoker);
  const size_t used = before - zoker.cards().size();
  // The cards used are a prefix of top, since the list is consumed from the front: if one of three
  // remains, the first two are returned.
  return std::vector<Serial>(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace gostop::match
