#pragma once
// A whole game played on the rules core alone: a full-knowledge table (as a server keeps it)
// and, optionally, each seat's own view (as that seat's client keeps it), all fed the same
// messages. Both seats are driven by the automatic choices; the deal and the flips come from
// a seeded shuffle. The invariants are checked after every step and the views are compared
// with the full table, so any disagreement ends the game with an error.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "match/autoplay/random.h"
#include "match/deal/mission.h"
#include "match/capture/capture_step.h"
#include "match/play/card_play.h"
#include "match/play/hand_marks.h"
#include "match/play/turn_state.h"
#include "match/model/match_model.h"
#include "match/table/table_model.h"
#include "match/turn/turn_sequencer.h"

namespace gostop::match {

struct EngineOptions {
  double go_rate = 0.0;         // chance of calling Go when a Go/Stop decision comes (0: always Stop)
  bool check_views = true;      // run both seats' views beside the full table and compare
  bool check_invariants = true; // check every model after every step
  bool check_each_move = true;  // replay every step record by record on a copy, checking after each record
  std::int64_t stake = 1000;
  bool seat1_client_played = false;  // seat 1 lost its connection: played as the other client plays it
};

// What happened in one game.
struct GameReport {
  bool ok = true;
  std::string error;  // the first breach found
  int first_seat = 0;
  int winner = -1;    // seat, or -1 for a nagari
  std::int64_t score = 0;
  int nagari_after = 0;  // the multiplier carried to the next game
  int mission_type = 0;
  bool four_of_a_month = false;
  bool three_ppuk = false;
  int ppuks = 0, first_ppuks = 0, ddadaks = 0, zzoks = 0, bombs = 0, shakes = 0, board_clears = 0;
  int choices = 0, bonus_played = 0, ninth_month_moves = 0, steals = 0;
  std::array<int, 2> go_counts{};
  bool gwang_bak = false, pi_bak = false, go_bak = false, mungdda = false;
  int messages = 0;
  std::array<int, 2> final_junk_value{};  // the junk count of each seat at the end
};

class GameEngine {
 public:
  GameEngine(std::uint64_t seed, EngineOptions options);

  // Plays one game. `first_seat` leads; `nagari` is the multiplier carried in.
  // `trace`, when given, receives the table snapshot after every step.
  GameReport play_game(int first_seat, int nagari, std::ostream* trace = nullptr);

  Random& rng() { return rng_; }
  // The full-knowledge model after the last game (seat 0 is its local side).
  const MatchModel& full() const { return models_[0]; }

 private:
  bool deal(GameReport& r, int first_seat);
  // Plays one turn; returns false when the game is over (or broken).
  bool play_turn(GameReport& r, int seat, int& next_seat);
  bool apply_message(GameReport& r, int seat, const PutCardMessage& m, CardPlay& full_result);
  bool capture(GameReport& r, int seat, const CardPlay& play);
  bool steal(GameReport& r, int seat, int count);
  bool end_of_turn(GameReport& r, int seat, bool& game_over);
  bool check(GameReport& r, const std::string& step);
  bool replay(GameReport& r, int model, const std::string& step);
  void finish(GameReport& r, int winner, std::int64_t score);
  std::int64_t unique_of(int seat) const { return 1000 + seat; }

  Random rng_;
  EngineOptions options_;
  std::array<MatchModel, 3> models_;  // [0] full, [1] seat 0's view, [2] seat 1's view
  std::array<Table, 3> replay_;       // each model's table as of the last check, replayed record by record
  int model_count_ = 1;
  TurnSequencer turn_;  // the full table's turn order, Go counts, targets and nagari
  std::ostream* trace_ = nullptr;
  std::vector<Serial> mission_serials_;  // the game's mission cards
  std::vector<Serial> hand_buffer_;      // the sorted hand of the player choosing a card
  // Lists reused from step to step, so a game allocates almost nothing after the first.
  std::vector<HandMarks> marks_buffer_;      // the marks of hand_buffer_
  CardPlay play_buffer_;                     // the full table's play of the current turn
  std::array<CardPlay, 3> view_plays_;       // each view's play of the same message
  std::array<CaptureResult, 3> captures_;    // each model's capture step
  Table opening_scratch_;                    // the copy the server's replacement look-up tidies
  std::vector<Serial> stolen_buffer_;        // the junk a steal took
};

}  // namespace gostop::match
