#include "match/play/card_play.h"

#include <algorithm>
#include <span>

namespace gostop::match {

bool CheckPCard(Serial s) {
  // Positions 3 and 4 of months 1 to 11; month 12 has no single junk.
  return s >= 0 && s < 44 && s % 4 >= 2;
}

std::array<Serial, 4> flips_from_deck(const Table& full, Serial played) {
  std::array<Serial, 4> flips{kNoCard, kNoCard, kNoCard, kNoCard};
  size_t k = 0;
  for (size_t i = full.deck.size(); i-- > 0 && k < flips.size();) {
    flips[k++] = full.deck[i];
    if (is_bonus_card(played) || !is_bonus_card(full.deck[i])) break;
  }
  return flips;
}

namespace {

bool hidden_hand(const Table& t, Side side) {
  return side == Side::opponent && t.knowledge == Knowledge::seat_view;
}

// True when the hand can supply these cards (a hidden hand: enough cards that are not dummies).
bool hand_holds(const Table& t, Side side, std::initializer_list<Serial> cards) {
  const auto& h = t.hand(side);
  if (hidden_hand(t, side)) {
    const auto real = static_cast<size_t>(std::count_if(h.begin(), h.end(), [](Serial s) { return s != kBombDummy; }));
    return real >= cards.size();
  }
  for (Serial c : cards) {
    if (std::find(h.begin(), h.end(), c) == h.end()) return false;
  }
  return true;
}

// True when the deck can supply the flips (a seat view: enough face-down cards).
bool deck_holds(const Table& t, std::span<const Serial> flips) {
  if (t.knowledge == Knowledge::seat_view) {
    const auto hidden = static_cast<size_t>(std::count(t.deck.begin(), t.deck.end(), kFaceDown));
    size_t unknown = 0;
    for (Serial f : flips) {
      if (std::find(t.deck.begin(), t.deck.end(), f) == t.deck.end()) ++unknown;
    }
    return unknown <= hidden;
  }
  // A full model knows the deck's order: the flips are its top cards, in order.
  if (flips.size() > t.deck.size()) return false;
  for (size_t k = 0; k < flips.size(); ++k) {
    if (t.deck[t.deck.size() - 1 - k] != flips[k]) return false;
  }
  return true;
}

bool on_board_of_month(const Table& t, Serial board_card, Serial of) {
  return slot_of(t, board_card) >= 0 && same_month(board_card, of);
}

// The slot holding more than two cards of a month, or the first slot of the month.
int crowded_slot_of_month(const Table& t, int month_index) {
  for (int i = 0; i < kSlotCount; ++i) {
    const auto& slot = t.slots[static_cast<size_t>(i)];
    const auto n = std::count_if(slot.begin(), slot.end(),
                                 [&](Serial c) { return is_month_card(c) && c / 4 == month_index; });
    if (n > 2) return i;
  }
  return first_slot_of_month(t, month_index);
}

// Applies each move of a play to the table as it is made and records it with the events.
class PlayBuilder {
 public:
  PlayBuilder(Table& t, TurnState& s, Side player, CardPlay& out) : t_(t), s_(s), player_(player), out_(out) {}

  void move(const stCARDMOVE& m) {
    apply_move(t_, m, player_);
    out_.moves.push_back(m);
  }
  void event(Collection_Animation e, int slot, std::int64_t at) { out_.events.push_back({e, slot, at}); }

 private:
  Table& t_;
  TurnState& s_;
  Side player_;
  CardPlay& out_;
};

// Empties a result for a new play, keeping the storage of its lists: every field back to its
// value in a fresh CardPlay.
void clear_play(CardPlay& out) {
  out.outcome = PlayOutcome::rejected;
  out.error.clear();
  out.moves.clear();
  out.events.clear();
  out.capture_delay_ms = 0;
  out.zzok = false;
  out.ddadak = false;
  out.first_double = false;
  out.candidate1 = kNoCard;
  out.candidate2 = kNoCard;
  out.choice_delay_ms = 0;
  out.hand_was_empty = false;
  out.drawn = kNoCard;
  out.append_to_client_hand = kNoCard;
  out.ppuk = false;
  out.first_ppuk = false;
  out.bomb = false;
}

void reject(CardPlay& out, std::string why) {
  clear_play(out);
  out.outcome = PlayOutcome::rejected;
  out.error = std::move(why);
}

}  // namespace

CardPlay SetCardPut(Table& t, TurnState& s, const PlayContext& ctx, const PutCardMessage& msg) {
  CardPlay out;
  SetCardPut(t, s, ctx, msg, out);
  return out;
}

void SetCardPut(Table& t, TurnState& s, const PlayContext& ctx, const PutCardMessage& msg, CardPlay& out) {
  const Side player = ctx.player;
  const std::int32_t hand = hand_pos(player);
  const bool knows_draw = player == Side::local || t.knowledge == Knowledge::full;

  // Step 2: a message without a played card flips the card still waiting for its choice.
  PutCardMessage m = msg;
  if (m.CardPut == kNoCard) m.TurnCard[0] = s.BoardTurnCard;
  std::array<Serial, 4> flip_cards{};
  size_t flip_count = 0;
  for (Serial f : m.TurnCard) {
    if (f != kNoCard) flip_cards[flip_count++] = f;
  }
  const std::span<const Serial> flips(flip_cards.data(), flip_count);

  // Step 4: a bomb's three cards in order.
  const bool bomb = m.CardPut != kNoCard && m.CardPut2 != kNoCard && m.CardPut3 != kNoCard;
  Serial first = m.CardPut, second = kNoCard, third = kNoCard;
  if (bomb) {
    first = std::min(m.CardPut, m.CardPut2);
    second = std::min(m.CardPut3, std::max(m.CardPut, m.CardPut2));
    third = std::max({m.CardPut, m.CardPut2, m.CardPut3});
  }

  // The message must fit the table before anything moves.
  for (Serial f : flips) {
    if (!is_real_card(f)) return reject(out, "flipped card " + std::to_string(f) + " is not a card");
  }
  if (m.CardPut == kNoCard) {
    if (s.BoardTurnCard == kNoCard) return reject(out, "no flipped card is waiting for a choice");
    if (!on_board_of_month(t, m.CardBoard, s.BoardTurnCard)) {
      return reject(out, "the choice is not a board card of the flipped month");
    }
  } else if (m.CardPut == kBombDummy) {
    if (t.dummies(player) == 0) return reject(out, "no bomb dummy in the hand");
  } else {
    if (!is_real_card(m.CardPut)) return reject(out, "played card is not a card");
    if (bomb) {
      if (!same_month(first, second) || !same_month(second, third) || first == second || second == third) {
        return reject(out, "a bomb needs three different cards of one month");
      }
      if (!hand_holds(t, player, {first, second, third})) return reject(out, "bomb cards are not in the hand");
      if (board_count_of_month(t, first / 4) != 1) return reject(out, "a bomb needs one board card of its month");
    } else if (!hand_holds(t, player, {m.CardPut})) {
      return reject(out, "played card is not in the hand");
    }
    if (!is_bonus_card(m.CardPut) && !bomb && board_count_of_month(t, m.CardPut / 4) == 2 &&
        !on_board_of_month(t, m.CardBoard, m.CardPut)) {
      return reject(out, "a card with two board cards of its month needs one of them chosen");
    }
  }
  if (is_bonus_card(m.CardPut)) {
    if (!flips.empty() && !deck_holds(t, flips.first(1))) return reject(out, "the drawn card is not in the deck");
  } else if (!deck_holds(t, flips)) {
    return reject(out, "a flipped card is not in the deck");
  }

  clear_play(out);
  out.moves.reserve(8);
  PlayBuilder b(t, s, player, out);

  // Step 3: the board counted per month before the play.
  s.nBombCard = 0;
  std::array<int, kMonthCount> before{};
  for (const auto& c : t.board) {
    if (is_month_card(c.serial)) ++before[static_cast<size_t>(c.serial / 4)];
  }

  // Step 5: a played bonus card goes to the junk pile and a card is drawn in its place.
  if (is_bonus_card(m.CardPut)) {
    b.move(make_move(m.CardPut, hand, junk_pos(player), CARDMOVE_MOVE, 0, 200));
    out.hand_was_empty = t.hand(player).empty();
    if (ctx.client_played && player == Side::opponent) out.append_to_client_hand = m.TurnCard[0];
    if (!flips.empty()) {
      out.drawn = knows_draw ? flips.front() : kFaceDown;
      b.move(make_move(out.drawn, CARDPOS_DECK, hand, CARDMOVE_MOVE, 300, 200));
    }
    if (player == Side::local) sort_hand(t.hand(player));
    out.outcome = PlayOutcome::bonus_played;
    return;
  }

  bool card_played = m.CardPut != kNoCard;
  int played_slot = 0;  // the slot of the played card; slot 0 when it lies on no slot
  std::int64_t flip_base = 0;

  if (m.CardPut == kBombDummy) {
    // Step 6: a bomb dummy is only removed from the hand.
    s.BoardPutCard = kBombDummy;
    if (!flips.empty() && is_bonus_card(flips.front())) s.nBombCard = 1;
    b.move(make_move(kBombDummy, hand, hand, CARDMOVE_DELETE, 0, 0));
    flip_base = 0;
  } else if (card_played) {
    // Step 7: the played card lands on the board.
    s.BoardPutCard = first;
    const int month = first / 4;
    const int n = before[static_cast<size_t>(month)];
    if (n == 1) {
      played_slot = first_slot_of_month(t, month);
      b.move(make_move(first, hand, CARDPOS_SLOT, bomb ? CARDMOVE_PUT_BOMB : CARDMOVE_PUT, 0, 200, played_slot));
      ++s.nFirst4Card;
      if (bomb) {
        b.move(make_move(second, hand, CARDPOS_SLOT, CARDMOVE_PUT_BOMB, 200, 200, played_slot));
        b.move(make_move(third, hand, CARDPOS_SLOT, CARDMOVE_PUT_BOMB, 400, 200, played_slot));
        b.move(make_move(53, hand, hand, CARDMOVE_CREATE, 0, 0));
        b.move(make_move(53, hand, hand, CARDMOVE_CREATE, 0, 0));
        b.event(ANI_BOMB, played_slot, 600);
        ++s.shakes(player);
        out.bomb = true;
      }
    } else if (n == 2) {
      played_slot = slot_of(t, m.CardBoard);
      b.move(make_move(first, hand, CARDPOS_SLOT, CARDMOVE_PUT, 0, 200, played_slot));
      ++s.nFirst4Card;
    } else if (n == 3) {
      played_slot = first_slot_of_month(t, month);
      b.move(make_move(first, hand, CARDPOS_SLOT, CARDMOVE_PUT_BBUCK, 0, 200, played_slot));
      b.event(ANI_BBUCKGET, played_slot, 200);
      s.nFirst4Card = 2;
    } else {
      played_slot = CheckNotCardBoard(t);
      if (played_slot < 0) played_slot = 0;
      b.move(make_move(first, hand, CARDPOS_SLOT, CARDMOVE_THROW, 0, 200, played_slot));
    }
    if (player == Side::local) sort_hand(t.hand(player));
    flip_base = bomb ? 1500 : 600;
  }
  if (s.BoardPutCard != kNoCard && s.BoardPutCard != kBombDummy) {
    const int at = slot_of(t, s.BoardPutCard);
    if (at >= 0) played_slot = at;
  }
  const int played_month = card_played ? s.BoardPutCard / 4 : -1;
  const bool hand_left = !t.hand(player).empty();

  // Step 8: the flipped cards, in order.
  std::int64_t last_start = 0;
  for (size_t k = 0; k < flips.size(); ++k) {
    const Serial f = flips[k];
    const std::int64_t start = card_played ? 600 * static_cast<std::int64_t>(k) + flip_base : 0;
    last_start = start;
    const std::int64_t lands = start + 400;
    if (is_bonus_card(f)) {
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, played_slot));
      continue;
    }
    s.BoardTurnCard = f;
    const int month = f / 4;
    const int n = before[static_cast<size_t>(month)];
    const bool same_as_played = card_played && month == played_month;
    int slot = -1;
    bool onto_board_card = true;
    if (n == 1 && same_as_played) {
      slot = played_slot;
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN_BBUCK, start, 400, slot));
      s.arCheckBbuk[static_cast<size_t>(month)] = player == Side::local ? 1 : 2;
      s.arCheckMonth[static_cast<size_t>(month)] = true;
      Collection_Animation e = ANI_BBUCK2;
      if (s.ppuk(player) == 0 && t.hand(player).size() == 9) {
        e = ANI_BBUCK1;
        s.first_ppuk[static_cast<size_t>(index_of(player))] = true;
        out.first_ppuk = true;
      } else if (s.ppuk(player) == 2) {
        e = ANI_BBUCK3;
      }
      ++s.ppuk(player);
      out.ppuk = true;
      b.event(e, slot, lands);
    } else if (n == 1) {
      slot = first_slot_of_month(t, month);
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, slot));
      ++s.nFirst4Card;
    } else if (n == 2 && same_as_played) {
      slot = crowded_slot_of_month(t, month);
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, slot));
      if (hand_left) {
        out.ddadak = true;
        b.event(ANI_DDADAK, slot, lands);
      }
    } else if (n == 2) {
      if (m.CardBoard != kNoCard && !card_played) {
        slot = slot_of(t, m.CardBoard);
        b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, slot));
        ++s.nFirst4Card;
      } else {
        // Step 10: the player chooses between the two board cards of the month.
        // The candidates: the first two board cards of the month (board order) besides the flip.
        std::array<Serial, 2> candidates{kNoCard, kNoCard};
        size_t found = 0;
        for (const BoardCard& c : t.board) {
          if (found < candidates.size() && is_month_card(c.serial) && c.serial / 4 == month &&
              c.serial != s.BoardTurnCard) {
            candidates[found++] = c.serial;
          }
        }
        out.outcome = PlayOutcome::choice_needed;
        out.candidate1 = candidates[0];
        out.candidate2 = candidates[1];
        out.choice_delay_ms = 500 * static_cast<std::int64_t>(k) + 600;
        return;
      }
    } else if (n >= 3) {
      slot = first_slot_of_month(t, month);
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, slot));
      s.nFirst4Card = 2;
      b.event(ANI_BBUCKGET, slot, lands);
    } else if (same_as_played) {
      slot = played_slot;
      onto_board_card = false;
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN, start, 400, slot));
      if (hand_left) {
        out.zzok = true;
        b.event(ANI_ZZOK, slot, lands);
      }
    } else {
      onto_board_card = false;
      slot = CheckNotCardBoard(t);
      if (slot < 0) slot = 0;
      b.move(make_move(f, CARDPOS_DECK, CARDPOS_SLOT, CARDMOVE_TURN_THROW, start, 400, slot));
    }
    if (onto_board_card && slot == 0) s.nBombCard = 2;
  }

  // Step 9: the capture step follows.
  out.outcome = PlayOutcome::capture;
  out.capture_delay_ms = last_start + 600;
  out.first_double = s.nFirst4Card > 1 && t.hand(player).size() == 9;
  s.nFirst4Card = 0;
}

}  // namespace gostop::match
