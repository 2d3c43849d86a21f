/*
 * Runs one game from the deal to its recorded end. model_ holds the cards and the turn state,
 * while turn_ holds the phase and the seat that must act, so a request is first checked against
 * turn_ and then carried out on model_. Plays, Go answers and ninth-month answers lead to
 * end_of_turn(), which either closes the game through finish() or leaves turn_ waiting for the
 * next step. Methods that return text use an empty string for success and a reason for refusal.
 */
#include "server/game/match_game.h"

#include <algorithm>

#include "match/capture/capture_step.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/opening_board.h"
#include "match/play/hand_marks.h"
#include "match/score/combination_check.h"
#include "match/score/go_stop.h"
#include "match/score/mission_bonus.h"
#include "match/score/ninth_month_move.h"
#include "match/score/score_rules.h"
#include "match/score/turn_check.h"
#include "match/steal/junk_steal.h"
#include "match/steal/money_steal.h"
#include "match/steal/shake.h"
#include "match/table/piles_of.h"

namespace gostop::server {

using namespace gostop::match;

namespace {

// The money the end-of-turn check is told: the server settles money itself, so the offers and
// marks the check also computes for the clients' dialogs are not used here.
constexpr std::int64_t kUnlimitedMoney = INT64_MAX / 4;

// A bomb dummy sits in the hand like a card and can be played like one, so it passes here although
// it is not a real card.
bool is_playable_serial(Serial s) { return is_real_card(s) || s == kBombDummy; }

}  // namespace

const char* phase_name(GamePhase phase) { return turn_phase_name(phase); }

MatchGame::MatchGame(GameSetup setup) : setup_(std::move(setup)) {
  model_.reset();
  // The deck has to be on the table before deal_from_top() can draw from it.
  model_.table().deck = setup_.deck;
  turn_.start_game(setup_.first_seat, setup_.nagari);
  const bool seat0_first = setup_.first_seat == 0;
  DealCards d = deal_from_top(model_.table(), seat0_first);
  model_.deal(d, seat0_first);
  // Worked out after the deal, because it reads the table that the deal has just filled.
  const std::vector<Serial> replacements = replacements_needed(model_.table(), seat0_first);
  // Unused replacement slots are set to kNoCard. This comes before the two seat_deal() calls so
  // that both payloads are cut from the completed deal.
  for (std::size_t i = 0; i < d.replacements.size(); ++i) {
    d.replacements[i] = i < replacements.size() ? replacements[i] : kNoCard;
  }
  deals_[0] = seat_deal(d, true);
  deals_[1] = seat_deal(d, false);
  model_.tidy_opening_board(seat0_first, replacements);
}

std::string MatchGame::divide_card_text(int seat) const { return divide_card_payload(deal_for(seat)); }

bool MatchGame::hand_four(int seat) const { return has_four_of_a_month(table().hand(side_of(seat))); }

Opening MatchGame::open() {
  opened_ = true;
  // The board is looked at before the hands, so a board four ends the game in favour of the first
  // seat without either holder being asked.
  if (board_four_of_a_month(table())) {
    finish(GameEndKind::four_of_a_month, setup_.first_seat, kFourCardScore, "four of a month on the board");
    return Opening{Opening::Kind::board_four, setup_.first_seat};
  }
  return after_four_cards();
}

Opening MatchGame::after_four_cards() {
  const int first = setup_.first_seat;
  // Runs again after each play-on answer, and four_answered_ stops a seat from being asked twice.
  // If both hands hold four and seat 1 is first, seat 1 is asked, then seat 0, then the turns
  // begin.
  for (int seat : {first, 1 - first}) {
    if (!four_answered_[static_cast<std::size_t>(seat)] && hand_four(seat)) {
      turn_.ask_four_card(seat);
      return Opening{Opening::Kind::hand_four, seat};
    }
  }
  begin_turns();
  return Opening{Opening::Kind::turn, first};
}

std::string MatchGame::four_card_answer(int seat, bool play_on, Opening& next) {
  if (!turn_.awaits(GamePhase::four_card_choice, seat)) return "no four-card answer is due from this player";
  four_answered_[static_cast<std::size_t>(seat)] = true;
  if (!play_on) {
    finish(GameEndKind::four_of_a_month, seat, kFourCardScore, "four of a month in the hand");
    // The kind is hand_four here as well as when the other holder is still to be asked; a caller
    // can tell the two apart by end(), which is now set.
    next = Opening{Opening::Kind::hand_four, seat};
    return {};
  }
  next = after_four_cards();
  return {};
}

void MatchGame::begin_turns() {
  // The mission reaches the model only once no four-of-a-month answer is outstanding, so a game
  // that ends on one never sets it.
  model_.set_mission(setup_.mission_type);
  turn_.begin_turns();
}

// Expects play() to have checked the phase and the seat already. It judges the shape of the
// request and does not look whether the cards are in the hand; a refusal by model_.play() is
// reported separately.
std::string MatchGame::check_request(int seat, const PlayRequest& r, bool absent_player) const {
  const GamePhase phase = turn_.phase();
  // The card was played by the earlier request, so the completion may carry nothing but the board
  // card.
  if (phase == GamePhase::choice_pending) {
    if (r.CardPut != kNoCard || r.CardPut2 != kNoCard || r.CardPut3 != kNoCard) {
      return "a choice is pending: only the board choice may be sent";
    }
    if (r.CardBoard == kNoCard) return "the pending choice needs a board card";
    return {};
  }
  if (r.CardPut == kNoCard) return "no choice is pending";
  if (!is_playable_serial(r.CardPut)) return "the played card is not a card";
  if (phase == GamePhase::shaken && !absent_player && r.CardPut != shaken_card_) {
    return "after a shake the shaken card must be played";
  }
  const bool has2 = r.CardPut2 != kNoCard;
  const bool has3 = r.CardPut3 != kNoCard;
  // The two extra cards come together or not at all: CardPut with CardPut2 alone is refused.
  if (has2 != has3) return "a bomb names two more cards";
  if (has2) {
    if (phase == GamePhase::shaken) return "a shaken card is played alone";
    if (!is_month_card(r.CardPut) || !is_month_card(r.CardPut2) || !is_month_card(r.CardPut3)) {
      return "a bomb is made of month cards";
    }
    if (r.CardBoard != kNoCard) return "a bomb takes no board choice";
    return {};
  }
  if (r.CardBoard != kNoCard) {
    // Serials run four to a month, so serial 13 belongs to month index 13 / 4 = 3. The choice is
    // accepted only if exactly two cards of that month lie on the board.
    const bool choice_allowed = is_month_card(r.CardPut) && board_count_of_month(table(), r.CardPut / 4) == 2;
    if (!choice_allowed) return "a board card may be chosen only when two board cards match the played card";
  }
  (void)seat;
  return {};
}

std::string MatchGame::play(int seat, const PlayRequest& r, bool absent_player, PutCardMessage& out) {
  const GamePhase phase = turn_.phase();
  if (phase == GamePhase::over) return "the game is over";
  const bool playing_phase =
      phase == GamePhase::awaiting_play || phase == GamePhase::shaken || phase == GamePhase::choice_pending;
  if (!playing_phase || seat != turn_.actor()) return "it is not this player's play";
  if (std::string why = check_request(seat, r, absent_player); !why.empty()) return why;

  const Side side = side_of(seat);
  PutCardMessage m;
  m.unique = unique_of(seat);
  if (phase == GamePhase::choice_pending) {
    m.CardBoard = r.CardBoard;
    // The deck card was flipped when the choice arose, so it is taken from the state instead of
    // flipping another one.
    m.TurnCard[0] = state().BoardTurnCard;
  } else {
    m.CardPut = r.CardPut;
    m.CardPut2 = r.CardPut2;
    m.CardPut3 = r.CardPut3;
    m.CardBoard = r.CardBoard;
    // Reads the flips from a const table; the deck itself is not changed until model_.play() runs.
    m.TurnCard = flips_from_deck(table(), r.CardPut);
  }

  // A refused message changes nothing; the choice it stored is put back.
  const TurnState saved = state();
  CardPlay p = model_.play(seat, m);
  if (p.outcome == PlayOutcome::rejected) {
    model_.state() = saved;
    return p.error;
  }
  // Written only after the model has accepted the play, so a refusal leaves the caller's message
  // untouched.
  out = m;
  shaken_card_ = kNoCard;
  // Comes after the play but before the captures and steals below, so the hand size it reads
  // already excludes the played cards.
  record_steal_events(seat, p);
  const AfterPlay next = turn_.after_play(seat, p, table().hand(side).size());
  if (next.bonus) {
    model_.mission_capture(seat, r.CardPut);
    if (next.bonus_steal > 0) model_.steal(seat, next.bonus_steal);
  }
  // The capture has to come first because its steal entries decide how many cards are then taken
  // from the opponent.
  if (next.capture) {
    const CaptureResult c = model_.capture(seat, p);
    const int n = steal_count(c.steal_entries);
    if (n > 0) model_.steal(seat, n);
  }
  // Left to the end so that the check sees the piles after the bonus, the capture and the steals.
  if (next.check) end_of_turn(seat);
  return {};
}

std::vector<Serial> MatchGame::pending_candidates() const {
  std::vector<Serial> out;
  const Serial turn = state().BoardTurnCard;
  if (turn_.phase() != GamePhase::choice_pending || turn == kNoCard) return out;
  // The flipped card can itself be among the board cards of its month, so it is filtered out. For
  // a flipped serial 22 the month index is 5, and the candidates are the other cards of that month
  // on the board.
  for (Serial c : board_cards_of_month(table(), turn / 4)) {
    if (c != turn) out.push_back(c);
  }
  return out;
}

std::string MatchGame::can_select(int seat) const {
  if (seat != turn_.actor()) return "it is not this player's turn";
  if (turn_.phase() == GamePhase::choice_pending) return {};
  if (turn_.phase() != GamePhase::awaiting_play) return "no choice can be open now";
  // One hand card with exactly two matching board cards is enough; the player does not have to say
  // which card it is.
  for (Serial c : table().hand(side_of(seat))) {
    if (is_month_card(c) && board_count_of_month(table(), c / 4) == 2) return {};
  }
  return "no card of the hand has two board cards to choose from";
}

std::string MatchGame::shake(int seat, Serial card, const std::array<Serial, 3>& shown) {
  if (!turn_.awaits(GamePhase::awaiting_play, seat)) return "it is not this player's play";
  const Side side = side_of(seat);
  const auto& hand = table().hand(side);
  if (!is_month_card(card) || std::find(hand.begin(), hand.end(), card) == hand.end()) {
    return "the shaken card is not in the hand";
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Serial s = shown[i];
    if (!same_month(s, card) || std::find(hand.begin(), hand.end(), s) == hand.end()) {
      return "a shown card is not a held card of the month";
    }
    // Comparing each shown card with the earlier ones covers every pair: the third is checked
    // against the first and the second.
    for (std::size_t j = 0; j < i; ++j) {
      if (shown[j] == s) return "the shown cards repeat";
    }
  }
  // The marks are computed for a sorted copy and share its indexes, so the card's position is
  // looked up in that copy and not in the hand. The search succeeds because the card was found in
  // the hand above.
  std::vector<Serial> sorted = hand;
  sort_hand(sorted);
  const auto marks = SetCardState(sorted, table(), state().arCheckMonth, strip().serials());
  const auto at = static_cast<std::size_t>(std::find(sorted.begin(), sorted.end(), card) - sorted.begin());
  if (!offers_shake(sorted, card, marks[at].isshake, marks[at].isbomb)) return "this card offers no shake";
  model_.shake(seat);
  turn_.shake(seat);
  // Remembered so that check_request() can hold the next play to this card; an accepted play
  // clears it.
  shaken_card_ = card;
  return {};
}

std::string MatchGame::go_stop(int seat, bool go) {
  if (!turn_.awaits(GamePhase::go_stop, seat)) return "no Go/Stop decision is due from this player";
  if (!go) {
    const TurnOutcome o = turn_.stop(model_, seat, check_terms());
    finish(GameEndKind::stop, seat, o.score, "stop");
    return {};
  }
  turn_.go(model_, seat);
  // After a Go the same check runs again to settle what the turn waits for next.
  end_of_turn(seat);
  return {};
}

std::string MatchGame::ninth_month(int seat, bool move_to_junk) {
  if (!turn_.awaits(GamePhase::ninth_question, seat)) return "no ninth-month answer is due from this player";
  if (move_to_junk) model_.move_ninth_month(seat);
  // Runs for either answer, since moving the card changes the piles and declining still leaves the
  // turn to be resolved.
  end_of_turn(seat);
  return {};
}

int MatchGame::next_turn() {
  // Outside awaiting_turn_end nothing advances, and the current actor is returned.
  if (turn_.phase() != GamePhase::awaiting_turn_end) return turn_.actor();
  const int seat = turn_.next_turn();
  // A player with no cards cannot play, so the check runs at once for that seat and may end the
  // game.
  if (table().hand(side_of(seat)).empty()) end_of_turn(seat);
  return turn_.actor();
}

void MatchGame::void_game(std::string reason) {
  // A game that has ended keeps its first result.
  if (turn_.over()) return;
  finish(GameEndKind::voided, -1, 0, std::move(reason));
}

std::vector<Serial> MatchGame::revealed_hand(int seat) const {
  std::vector<Serial> out = table().hand(side_of(seat));
  // Dummies are replaced and not removed, so the length still shows how many cards the seat holds.
  for (Serial& s : out) {
    if (s == kBombDummy) s = kNoCard;
  }
  return out;
}

void MatchGame::record_steal_events(int seat, const CardPlay& p) {
  const Side side = side_of(seat);
  for (const PlayEvent& e : p.events) {
    MoneyStealInput in;
    in.effect = e.effect;
    in.hand_size = static_cast<int>(table().hand(side).size());
    in.first_ppuk = state().first_ppuk[static_cast<std::size_t>(index_of(side))];
    in.opponent_seated = true;
    in.stake = setup_.stake;
    // Events without an amount are dropped. The payer's money does not limit the amount at this
    // point.
    if (auto amount = first_turn_money_steal(in)) steal_events_.push_back(StealEvent{seat, e.effect, *amount, false});
  }
}

CheckTerms MatchGame::check_terms() const {
  CheckTerms terms;
  terms.money = {kUnlimitedMoney, kUnlimitedMoney};
  terms.stake = setup_.stake;
  return terms;
}

void MatchGame::end_of_turn(int seat) {
  const TurnOutcome o = turn_.end_of_turn(model_, seat, check_terms());
  // The decider can differ from the seat whose turn was checked, so the winner recorded below
  // comes from the outcome and not from the argument.
  const int decider = seat_of(o.decider);
  switch (o.result) {
    case TurnResult::three_ppuk_win:
    case TurnResult::three_ppuk_loss:
      finish(GameEndKind::three_ppuk, decider, o.score, "three ppuks");
      return;
    case TurnResult::win:
    case TurnResult::loss:
      finish(GameEndKind::last_card, decider, o.score, "the target reached with the last card");
      return;
    case TurnResult::nagari:
      finish(GameEndKind::nagari, -1, 0, "both hands empty below the target");
      return;
    case TurnResult::ninth_month_question:
    case TurnResult::go_stop_offer:
    case TurnResult::opponent_go_stop:
    case TurnResult::turn_end:
      return;  // the sequencer awaits the decision or the turn end
  }
}

void MatchGame::finish(GameEndKind kind, int winner, std::int64_t score, std::string reason) {
  // Any ending other than a nagari or a void resets the multiplier: with 2 carried in, a stop
  // leaves 0 and a voided game leaves 2.
  GameEnd e;
  e.kind = kind;
  e.winner = winner;
  e.score = score;
  e.reason = std::move(reason);
  // A nagari carries the multiplier the check computed; a voided game keeps the one carried in.
  e.nagari_after = kind == GameEndKind::voided ? setup_.nagari : kind == GameEndKind::nagari ? turn_.nagari() : 0;
  end_ = e;
  // Comes last because the nagari value above is read from turn_, which receives the new
  // multiplier here.
  turn_.end_game(e.nagari_after);
}

}  // namespace gostop::server
