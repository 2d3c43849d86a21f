/*
 * Builds the text by appending to one string: snapshot writes both hands, then the slots and piles
 * from write_public, then the deck and the board order, while public_snapshot keeps just the slots
 * and piles. Lists are written in stored order, so the same cards in another order give different
 * text.
 */
#include "match/table/snapshot.h"

namespace gostop::match {

namespace {

void write_card(std::string& out, Serial s) {
  if (s == kFaceDown) {
    out += '?';
  } else {
    out += std::to_string(s);
  }
}

void write_list(std::string& out, const std::vector<Serial>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    write_card(out, list[i]);
  }
}

void write_public(std::string& out, const Table& t) {
  for (int i = 0; i < kSlotCount; ++i) {
    out += " s" + std::to_string(i) + '=';
    write_list(out, t.slots[static_cast<size_t>(i)]);
  }
  for (int p = CARDPOS_P1_KWANG; p <= CARDPOS_P2_P; ++p) {
    out += " p" + std::to_string(p) + '=';
    write_list(out, t.pile(p));
  }
}

}  // namespace

std::string snapshot(const Table& t) {
  std::string out;
  out += "h0=";
  write_list(out, t.hand(Side::local));
  out += " h1=";
  write_list(out, t.hand(Side::opponent));
  write_public(out, t);
  out += " d=";
  // Starts false for an empty deck, which then prints as a bare "d=" rather than "?x0"; a single
  // known card makes the deck print card by card.
  bool all_hidden = !t.deck.empty();
  for (Serial s : t.deck) all_hidden = all_hidden && s == kFaceDown;
  if (all_hidden) {
    out += "?x" + std::to_string(t.deck.size());
  } else {
    write_list(out, t.deck);
  }
  out += " b=";
  for (size_t i = 0; i < t.board.size(); ++i) {
    if (i) out += ',';
    write_card(out, t.board[i].serial);
  }
  return out;
}

std::string public_snapshot(const Table& t) {
  std::string out = "board";
  write_public(out, t);
  return out;
}

}  // namespace gostop::match
