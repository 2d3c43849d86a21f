#pragma once
// The order of a game's turns, kept once for every side that runs a game (the server's table, the
// simulator, each client for its own seat): whose turn it is and what is awaited from whom, each
// seat's Go count and target, whether the ninth-month question was asked, and the nagari multiplier.
// It says what follows a card play, builds the end-of-turn check's input from a model and records
// what the check decides. Pure and deterministic: no time, no I/O. Seats are the model's seats
// (`model.side_of(seat)`).

#include <array>
#include <cstdint>

#include "match/model/match_model.h"
#include "match/play/card_play.h"
#include "match/score/go_stop.h"
#include "match/score/turn_check.h"

namespace gostop::match {

enum class TurnPhase {
  four_card_choice,   // `actor` holds four of a month and answers stop or play on
  awaiting_play,      // `actor` plays a card (or shakes first)
  shaken,             // `actor` showed a shake and now plays the shaken card
  choice_pending,     // `actor`'s flipped card waits for its board choice
  awaiting_turn_end,  // the turn is over; then `next` plays
  ninth_question,     // `actor` decides on the ninth-month animal
  go_stop,            // `actor` decides Go or Stop
  over,
};

// The phase's name for logs.
const char* turn_phase_name(TurnPhase phase);

// What the end-of-turn check is told beyond the table and the turn state.
struct CheckTerms {
  std::array<std::int64_t, 2> money{};  // each seat's money
  std::int64_t stake = 0;
  bool opponent_client_played = false;  // the opponent's connection was lost; this client plays it
  bool score_text = true;               // false: the figures and marks only (no result dialog)
};

// What follows a card play on the same table, in this order.
struct AfterPlay {
  bool choice = false;       // the flipped card waits for the player's board choice; nothing else yet
  bool capture = false;      // the capture step, then the junk steal it earned
  bool bonus = false;        // a bonus card: counted for the mission as captured
  int bonus_steal = 0;       // the junk the bonus card takes from the opponent
  bool plays_again = false;  // the same player plays again (a bonus card with cards left)
  bool check = false;        // the end-of-turn check
};

class TurnSequencer {
 public:
  // A new game: `first_seat` leads once the opening is settled, `nagari` is the multiplier carried in.
  // Go counts and targets start over, the ninth-month question is not asked yet.
  void start_game(int first_seat, int nagari);
  // The opening awaits the four-card answer of `seat`.
  void ask_four_card(int seat);
  // The opening is settled: the first player plays.
  void begin_turns();
  // `seat` showed a shake and plays the shaken card next.
  void shake(int seat);
  // What follows `play` by `seat`; `hand_left` is the player's hand size after the play. Records a
  // pending choice and a bonus card's second play.
  AfterPlay after_play(int seat, const CardPlay& play, std::size_t hand_left);

  // The end-of-turn check's input for `seat`, who just played.
  TurnCheckInput check_input(const MatchModel& model, int seat, const CheckTerms& terms) const;
  // Runs the check for `seat` and records what it decides: the ninth-month question (asked once), the
  // Go/Stop decision, the turn end, or the game's end (a nagari carries the next multiplier, a win
  // clears it).
  TurnOutcome end_of_turn(const MatchModel& model, int seat, const CheckTerms& terms);
  // `seat` calls Go: its Go count and target rise. The check runs again next.
  GoCall go(const MatchModel& model, int seat);
  // `seat` says Stop: the game ends with its final score.
  TurnOutcome stop(const MatchModel& model, int seat, const CheckTerms& terms);
  // The turn end is done: the next player's turn starts. Returns its seat.
  int next_turn();
  // The game ended outside the check (four of a month, both players gone): the multiplier carried to
  // the next game is `nagari_after`.
  void end_game(int nagari_after);

  TurnPhase phase() const { return phase_; }
  bool over() const { return phase_ == TurnPhase::over; }
  // Whether `phase` is awaited from `seat`.
  bool awaits(TurnPhase phase, int seat) const { return phase_ == phase && actor_ == seat; }
  int actor() const { return actor_; }
  int next_seat() const { return next_; }
  int first_seat() const { return first_; }
  int go_count(int seat) const { return go_count_[index(seat)]; }
  const std::array<int, 2>& go_counts() const { return go_count_; }
  int target(int seat) const { return target_[index(seat)]; }
  bool ninth_month_asked() const { return ninth_asked_; }
  int nagari() const { return nagari_; }
  // The multiplier set from outside a game (a new opponent, a result shown by the server).
  void set_nagari(int nagari) { nagari_ = nagari; }

 private:
  static std::size_t index(int seat) { return static_cast<std::size_t>(seat); }

  TurnPhase phase_ = TurnPhase::four_card_choice;
  int first_ = 0;
  int actor_ = 0;
  int next_ = 0;
  std::array<int, 2> go_count_{};
  std::array<int, 2> target_{kStartTarget, kStartTarget};
  bool ninth_asked_ = false;
  int nagari_ = 0;
};

}  // namespace gostop::match
