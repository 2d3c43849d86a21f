/*
 * Tracks whose move it is as a small state machine: each step sets the awaited phase and the seat
 * that must act. A card play goes through after_play, whose result tells the caller whether
 * end_of_turn is due; that call snapshots the model and this object's counters, runs the rule
 * check and turns its result into the next phase. Go leads back to the check, Stop and wins finish
 * the game, and a plain turn end waits for next_turn. The model is only read here, so the caller
 * applies captures and steals.
 */
#include "match/turn/turn_sequencer.h"

#include "match/score/mission_bonus.h"
#include "match/score/score_rules.h"
#include "match/table/piles_of.h"

namespace gostop::match {

namespace {

// Seats are 0 and 1, so the opponent is 1 minus the local seat: with local seat 1, the opponent is
// seat 0.
int seat_of(const MatchModel& model, Side side) {
  return side == Side::local ? model.local_seat() : 1 - model.local_seat();
}

}  // namespace

const char* turn_phase_name(TurnPhase phase) {
  switch (phase) {
    case TurnPhase::four_card_choice: return "four-card choice";
    case TurnPhase::awaiting_play: return "awaiting a play";
    case TurnPhase::shaken: return "shaken";
    case TurnPhase::choice_pending: return "choice pending";
    case TurnPhase::awaiting_turn_end: return "awaiting the turn end";
    case TurnPhase::ninth_question: return "ninth-month question";
    case TurnPhase::go_stop: return "Go/Stop";
    case TurnPhase::over: return "over";
  }
  return "?";
}

void TurnSequencer::start_game(int first_seat, int nagari) {
  phase_ = TurnPhase::four_card_choice;
  first_ = first_seat;
  actor_ = first_seat;
  next_ = first_seat;
  go_count_ = {0, 0};
  target_ = {kStartTarget, kStartTarget};
  ninth_asked_ = false;
  nagari_ = nagari;
}

void TurnSequencer::ask_four_card(int seat) {
  phase_ = TurnPhase::four_card_choice;
  actor_ = seat;
}

void TurnSequencer::begin_turns() {
  phase_ = TurnPhase::awaiting_play;
  actor_ = first_;
}

void TurnSequencer::shake(int seat) {
  phase_ = TurnPhase::shaken;
  actor_ = seat;
}

AfterPlay TurnSequencer::after_play(int seat, const CardPlay& play, std::size_t hand_left) {
  AfterPlay a;
  actor_ = seat;
  switch (play.outcome) {
    case PlayOutcome::choice_needed:
      a.choice = true;
      phase_ = TurnPhase::choice_pending;
      break;
    case PlayOutcome::bonus_played:
      a.bonus = true;
      // A bonus card played from an already empty hand steals nothing.
      a.bonus_steal = play.hand_was_empty ? 0 : 1;
      a.plays_again = hand_left > 0;
      // With no cards left there is no second play, so the turn goes straight to the check; with 3
      // left, the same seat plays again unchecked.
      a.check = !a.plays_again;
      phase_ = TurnPhase::awaiting_play;
      break;
    case PlayOutcome::capture:
      a.capture = true;
      a.check = true;
      phase_ = TurnPhase::awaiting_play;
      break;
    // The phase stays as it was, so the same step is still awaited, now from `seat`.
    case PlayOutcome::rejected:
      break;
  }
  return a;
}

TurnCheckInput TurnSequencer::check_input(const MatchModel& model, int seat, const CheckTerms& terms) const {
  const Table& t = model.table();
  const TurnState& s = model.state();
  TurnCheckInput in;
  in.player = model.side_of(seat);
  // Money, targets and Go counts are indexed by seat, piles and shakes by side; side_of pairs them
  // so each seat fills the right slot.
  for (int p = 0; p < 2; ++p) {
    const Side side = model.side_of(p);
    TurnCheckPlayer& tp = side == Side::local ? in.local : in.opponent;
    tp.piles = piles_of(t, side);
    tp.hand_size = static_cast<int>(t.hand(side).size());
    tp.target = target(p);
    tp.go_count = go_count(p);
    tp.shake_count = s.shakes(side);
    tp.ppuk_count = s.ppuk(side);
    tp.money = terms.money[index(p)];
    tp.mission_multiplier = mission_multiplier_for(model.strip(), side);
  }
  in.ninth_month_asked = ninth_asked_;
  in.opponent_client_played = terms.opponent_client_played;
  in.nagari = nagari_;
  in.stake = terms.stake;
  in.score_text = terms.score_text;
  return in;
}

TurnOutcome TurnSequencer::end_of_turn(const MatchModel& model, int seat, const CheckTerms& terms) {
  TurnOutcome o = check_end_of_turn(check_input(model, seat, terms));
  const int decider = seat_of(model, o.decider);
  switch (o.result) {
    case TurnResult::three_ppuk_win:
    case TurnResult::three_ppuk_loss:
    case TurnResult::win:
    case TurnResult::loss:
      end_game(0);
      actor_ = decider;
      break;
    case TurnResult::ninth_month_question:
      // Later inputs carry this flag, which tells the check that the question has been put;
      // start_game clears it.
      ninth_asked_ = true;
      phase_ = TurnPhase::ninth_question;
      actor_ = decider;
      break;
    case TurnResult::go_stop_offer:
    case TurnResult::opponent_go_stop:
      phase_ = TurnPhase::go_stop;
      actor_ = decider;
      break;
    case TurnResult::turn_end:
      phase_ = TurnPhase::awaiting_turn_end;
      actor_ = seat;
      // Only the successor is noted; actor_ stays on the finished seat until next_turn.
      next_ = 1 - seat;
      break;
    case TurnResult::nagari:
      end_game(o.nagari);
      break;
  }
  return o;
}

// The phase is left alone; the end_of_turn that follows sets it, judging by the raised count and
// target.
GoCall TurnSequencer::go(const MatchModel& model, int seat) {
  const GoCall g = call_go(go_count(seat), score_points(piles_of(model.table(), model.side_of(seat))));
  go_count_[index(seat)] = g.go_count;
  target_[index(seat)] = g.target;
  actor_ = seat;
  return g;
}

TurnOutcome TurnSequencer::stop(const MatchModel& model, int seat, const CheckTerms& terms) {
  // Must come before end_game(0), which clears the nagari_ that check_input copies into the final
  // score's input.
  TurnOutcome o = stop_outcome(check_input(model, seat, terms), model.side_of(seat));
  end_game(0);
  actor_ = seat;
  return o;
}

int TurnSequencer::next_turn() {
  // Makes a repeated call harmless: after seat 0's turn the first call returns 1, and a second
  // returns 1 again without switching back.
  if (phase_ != TurnPhase::awaiting_turn_end) return actor_;
  actor_ = next_;
  phase_ = TurnPhase::awaiting_play;
  return actor_;
}

void TurnSequencer::end_game(int nagari_after) {
  phase_ = TurnPhase::over;
  nagari_ = nagari_after;
}

}  // namespace gostop::match
