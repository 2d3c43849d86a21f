/*
 * Converts a deal between its text payload, the DealCards arrays and the timed moves that carry it
 * out. Parsing and writing share one interleaved field order, while deal_moves and deal_from_top
 * both follow deal_target, so the cards drawn and the moves shown agree on who gets which card.
 * seat_deal hides the hand that the receiving seat must not see.
 */
#include "match/deal/deal_message.h"

#include <charconv>

namespace gostop::match {

std::optional<DealCards> parse_divide_card(std::string_view payload, std::string* error) {
  auto fail = [&](std::string msg) -> std::optional<DealCards> {
    if (error) *error = std::move(msg);
    return std::nullopt;
  };
  std::vector<Serial> fields;
  size_t start = 0;
  // A final separator leaves start equal to the payload size, so no empty last field is read. An
  // empty field in the middle, as in "1||2", is refused below.
  while (start < payload.size()) {
    size_t bar = payload.find('|', start);
    if (bar == std::string_view::npos) bar = payload.size();
    std::string_view f = payload.substr(start, bar - start);
    Serial v = 0;
    auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    // Checking ptr refuses trailing characters: "12x" parses as 12 but stops before the end of the
    // field.
    if (f.empty() || ec != std::errc{} || ptr != f.data() + f.size()) {
      return fail("deal field " + std::to_string(fields.size()) + " is not a number");
    }
    fields.push_back(v);
    start = bar + 1;
  }
  if (fields.size() != 21) return fail("deal has " + std::to_string(fields.size()) + " fields, not 21");
  for (size_t i = 0; i < 18; ++i) {
    if (!is_real_card(fields[i])) return fail("deal field " + std::to_string(i) + " is not a card");
  }
  for (size_t i = 18; i < 21; ++i) {
    if (fields[i] != kNoCard && !is_real_card(fields[i])) {
      return fail("replacement field " + std::to_string(i) + " is not a card");
    }
  }
  DealCards d;
  // The payload follows the two dealing passes, so board fields 0..3 and 9..12 join into one
  // array, as do hand fields 4..8 and 13..17.
  for (size_t i = 0; i < 4; ++i) {
    d.board[i] = fields[i];
    d.board[i + 4] = fields[9 + i];
  }
  for (size_t i = 0; i < 5; ++i) {
    d.local[i] = fields[4 + i];
    d.local[i + 5] = fields[13 + i];
  }
  d.opponent.fill(kFaceDown);
  for (size_t i = 0; i < 3; ++i) d.replacements[i] = fields[18 + i];
  return d;
}

// Writes the fields in the order parse_divide_card reads them. The opponent's hand is left out,
// and an unused replacement is written as "-1|".
std::string divide_card_payload(const DealCards& d) {
  std::string out;
  auto put = [&](Serial s) { out += std::to_string(s) + '|'; };
  for (size_t i = 0; i < 4; ++i) put(d.board[i]);
  for (size_t i = 0; i < 5; ++i) put(d.local[i]);
  for (size_t i = 4; i < 8; ++i) put(d.board[i]);
  for (size_t i = 5; i < 10; ++i) put(d.local[i]);
  for (Serial s : d.replacements) put(s);
  return out;
}

namespace {

// For deal move i: which group receives it and which card (index into that group).
struct DealTarget {
  enum class Group { board, first, second } group;
  size_t index;
};

// Two passes of board, first hand and second hand, with 4, 5 and 5 cards each. The subtracted
// offsets continue each group's index in the second pass: move 15 is board 5, move 20 is first 7
// and move 25 is second 7.
DealTarget deal_target(int i) {
  if (i < 4) return {DealTarget::Group::board, static_cast<size_t>(i)};
  if (i < 9) return {DealTarget::Group::first, static_cast<size_t>(i - 4)};
  if (i < 14) return {DealTarget::Group::second, static_cast<size_t>(i - 9)};
  if (i < 18) return {DealTarget::Group::board, static_cast<size_t>(i - 10)};
  if (i < 23) return {DealTarget::Group::first, static_cast<size_t>(i - 13)};
  return {DealTarget::Group::second, static_cast<size_t>(i - 18)};
}

}  // namespace

std::vector<stCARDMOVE> deal_moves(const DealCards& d, bool local_first) {
  std::vector<stCARDMOVE> moves;
  moves.reserve(kDealMoveCount);
  for (int i = 0; i < kDealMoveCount; ++i) {
    // The last move, i = 27, starts at 2800 ms and ends at 3000 ms; kDealSettleMs adds 300 ms to
    // that, so both must change together.
    const std::int64_t start = 100 * i + 100;
    DealTarget t = deal_target(i);
    if (t.group == DealTarget::Group::board) {
      moves.push_back(make_move(d.board[t.index], CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_DIVIDE, start, 200,
                                static_cast<std::int32_t>(t.index)));
      continue;
    }
    // The comparison covers both seatings: the first group is local when local_first is true, and
    // the second group is local when it is false.
    const bool to_local = (t.group == DealTarget::Group::first) == local_first;
    const Serial card = to_local ? d.local[t.index] : d.opponent[t.index];
    moves.push_back(make_move(card, CARDPOS_DECK, to_local ? CARDPOS_P1_HAND : CARDPOS_P2_HAND,
                              CARDMOVE_DIVIDE, start, 200));
  }
  return moves;
}

DealCards seat_deal(const DealCards& full, bool for_local_side) {
  DealCards d = full;
  // The other seat's own cards sit in the opponent array of the full deal, so they become its
  // local hand before the opponent array is masked.
  if (!for_local_side) d.local = full.opponent;
  d.opponent.fill(kFaceDown);
  return d;
}

DealCards deal_from_top(const Table& full, bool local_first) {
  DealCards d;
  size_t top = full.deck.size();
  // The back of the deck vector is the top. Only the local index moves, so the table's deck is
  // unchanged, and a deck that runs out yields -1.
  auto pop = [&]() -> Serial { return top > 0 ? full.deck[--top] : kNoCard; };
  for (int i = 0; i < kDealMoveCount; ++i) {
    DealTarget t = deal_target(i);
    Serial s = pop();
    if (t.group == DealTarget::Group::board) {
      d.board[t.index] = s;
    } else if ((t.group == DealTarget::Group::first) == local_first) {
      d.local[t.index] = s;
    } else {
      d.opponent[t.index] = s;
    }
  }
  return d;
}

}  // namespace gostop::match
